#include <cstdio>

#include <QApplication>
#include <QTimer>

#include "ui/qt/app_setup.h"
#include "ui/qt/folder_to_pick.h"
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

  QApplication app(argc, argv);
  // Qt has taken its own options out; what is left is ours.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 2) {
    std::fputs("Usage: imgorder [FOLDER]\n", stderr);
    return 2;
  }
  imgorder::ui::loadQtTranslations(app);

  imgorder::ui::MainWindow window;
  window.show();
  if (arguments.size() == 2) {
    // Once the loop runs, so that the window is there for a message box.
    const std::string folder = imgorder::ui::folderToPick(arguments[1]);
    QTimer::singleShot(0, &window, [&window, folder] { window.commands().pickFolder(folder); });
  }
  return QApplication::exec();
}
