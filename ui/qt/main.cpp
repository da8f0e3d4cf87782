#include <cstdio>

#include <string>

#include <QApplication>

#include "engine/row_ordering.h"
#include "files/text_services.h"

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

  if (const std::string problem = imgorder::files::textServicesProblem(); !problem.empty()) {
    std::fprintf(stderr, "imgorder: %s\n", problem.c_str());
    return 1;
  }
  if (!imgorder::textCompareAvailable()) {
    std::fputs("imgorder: cannot open the locale's text collation\n", stderr);
    return 1;
  }

  QApplication app(argc, argv);
  imgorder::ui::loadQtTranslations(app);

  imgorder::ui::MainWindow window;
  window.show();
  return QApplication::exec();
}
