// One folder pick in the real window, for bench/run:
//   QT_QPA_PLATFORM=offscreen imgorder_window_bench FOLDER [--delete-second-row]
// Prints the pick's wall time, the longest stretch in which the window
// handled no event, the rows shown, the peak memory and, when asked, the
// milliseconds from the menu's delete to the list repainted after deleting
// the second row ("-" otherwise), on one line. The deleted file is made again
// afterwards, so the folder stays as it was (but for its times).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/qt/main_window.h"

namespace {

// Milliseconds from the menu's delete to the list painted again, or -1.
double timeDeletionOfSecondRow(imgorder::ui::MainWindow& window, const std::string& folder) {
  auto* view = window.findChild<QTableView*>(QStringLiteral("超级列表框_显示列表"));
  auto* menu = window.findChild<QMenu*>(QStringLiteral("菜单"));
  const auto& commands = window.commands();
  const std::int32_t entry = commands.displayList().rowTag(1);
  if (!view || !menu || menu->actions().isEmpty() || entry < 0) return -1;
  const std::string name(commands.listing().entries[static_cast<std::size_t>(entry)].name);
  view->selectRow(1);
  view->viewport()->repaint();
  QCoreApplication::processEvents();

  QElapsedTimer clock;
  clock.start();
  menu->actions().first()->trigger();
  view->viewport()->repaint();
  const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;

  if (commands.displayList().rowTag(1) == entry) return -1;  // nothing was deleted
  const int fd = ::open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  const bool deleteSecondRow = argc == 3 && std::strcmp(argv[2], "--delete-second-row") == 0;
  if (argc != 2 && !deleteSecondRow) {
    std::fputs("usage: imgorder_window_bench FOLDER [--delete-second-row]\n", stderr);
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
  const std::int32_t rows = window.commands().displayList().rowCount();
  const double deletion = deleteSecondRow ? timeDeletionOfSecondRow(window, argv[1]) : -1;
  std::printf("%.4f %.1f %d %ld ", static_cast<double>(total) / 1e9, static_cast<double>(longestGap) / 1e6, rows,
              usage.ru_maxrss);
  if (deletion < 0) {
    std::puts("-");
  } else {
    std::printf("%.2f\n", deletion);
  }
  return 0;
}
