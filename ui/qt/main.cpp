#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "engine/row_ordering.h"
#include "files/name_encoding.h"

#include "ui/qt/app_setup.h"
#include "ui/qt/main_window.h"

int main(int argc, char** argv) {
  if (!imgorder::ui::displayAvailable(argc, argv)) {
    std::fputs(
        "imgorder: this program opens a window and needs a graphical display, but neither\n"
        "DISPLAY nor WAYLAND_DISPLAY is set.\n"
        "To list a folder's .img files in merge order without a display, run:\n"
        "  imgorder-cli FOLDER\n",
        stderr);
    return 1;
  }

  if (const std::optional<std::string> problem = imgorder::files::nameEncodingProblem()) {
    std::fprintf(stderr, "imgorder: %s\n", problem->c_str());
    return 1;
  }
  if (!imgorder::textCompareAvailable()) {
    std::fputs("imgorder: cannot open the locale's text collation\n", stderr);
    return 1;
  }

  QApplication app(argc, argv);
  // Qt has taken its own options out of argv; the rest are exact bytes, which
  // QCoreApplication::arguments() would decode.
  const imgorder::ui::StartArguments start =
      imgorder::ui::readStartArguments(std::vector<std::string>(argv, argv + argc));
  if (start.usageError) {
    std::fputs("Usage: imgorder [FOLDER]\n", stderr);
    return 2;
  }
  imgorder::ui::loadQtTranslations(app);

  imgorder::ui::MainWindow window;
  window.show();
  if (start.folder) {
    // Once the loop runs, so that the window is there for a message box.
    QTimer::singleShot(0, &window, [&window, &start] { window.commands().pick(*start.folder); });
  }
  return QApplication::exec();
}
