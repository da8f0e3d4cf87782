/*
 * Starts the program: an error box and exit code 1 when a name encoding problem is reported,
 * otherwise the main window is created, shown and driven by the message loop until it quits.
 */
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/name_encoding.h"
#include "files/wide_name_win32.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_box_redirect.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (const std::optional<std::string> problem = imgorder::files::nameEncodingProblem()) {
    MessageBoxW(nullptr, imgorder::files::toWide(*problem).c_str(), L"imgorder", MB_ICONERROR);
    return 1;
  }
  // Registered before the window installs the message box redirect, so the saved entry bytes are
  // written back at exit.
  std::atexit(imgorder::win32::releaseRedirectBuffers);
  // Default options: the shell's folder dialog, and destroying the window ends the loop.
  const auto window = imgorder::win32::MainWindow::create(instance, {});
  if (!window) return 1;
  ShowWindow(window->handle(), show);
  return imgorder::win32::runMessageLoop(*window);
}
