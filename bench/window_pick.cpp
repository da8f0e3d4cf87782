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
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  ticker.start(1);

  auto* browse = window.findChild<QPushButton*>(QStringLiteral("按钮1"));
  if (!browse) return 1;
  clock.start();
  browse->click();  // returns when the pick is done
  const qint64 total = clock.nsecsElapsed();
  longestGap = std::max(longestGap, total - lastTick);
  ticker.stop();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.4f %.1f %d %ld\n", static_cast<double>(total) / 1e9, static_cast<double>(longestGap) / 1e6,
              window.commands().displayList().rowCount(), usage.ru_maxrss);
  return 0;
}
