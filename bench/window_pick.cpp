// One folder pick in the real window, for bench/run:
//   QT_QPA_PLATFORM=offscreen imgorder_window_bench FOLDER
// Prints the pick's wall time, the longest stretch in which the window
// handled no event, the rows shown and the peak memory, on one line.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "ui/qt/main_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: imgorder_window_bench FOLDER\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);

  imgorder::ui::MainWindow window;
  window.setFolderChooser([&](QWidget*, const QString&) { return folder; });
  window.show();
  QCoreApplication::processEvents();

  // A timer due every millisecond fires whenever events are handled: the
  // gaps between its ticks are the times the window was deaf.
  QElapsedTimer clock;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  // Where the pick was around the longest gap: work-table rows at its start
  // and end (0 and 0: listing; equal: sorting or filling the list).
  const auto& commands = window.commands();
  std::int32_t rowsBefore = 0;
  std::int32_t gapRows[2] = {0, 0};
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    const std::int32_t rows = commands.workTable().rowCount();
    if (now - lastTick > longestGap) {
      longestGap = now - lastTick;
      gapRows[0] = rowsBefore;
      gapRows[1] = rows;
    }
    lastTick = now;
    rowsBefore = rows;
  });
  ticker.start(1);

  auto* browse = window.findChild<QPushButton*>(QStringLiteral("按钮1"));
  if (!browse) return 1;
  clock.start();
  browse->click();  // returns when the pick is done
  const qint64 total = clock.nsecsElapsed();
  if (total - lastTick > longestGap) {
    longestGap = total - lastTick;
    gapRows[0] = rowsBefore;
    gapRows[1] = -1;  // the end of the pick
  }
  ticker.stop();
  std::fprintf(stderr, "longest gap: work rows %d to %d\n", gapRows[0], gapRows[1]);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.4f %.1f %d %ld\n", static_cast<double>(total) / 1e9, static_cast<double>(longestGap) / 1e6,
              window.commands().displayList().rowCount(), usage.ru_maxrss);
  return 0;
}
