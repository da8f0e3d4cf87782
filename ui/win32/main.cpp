#include <windows.h>

#include <cstdlib>

#include "ui/win32/main_window.h"
#include "ui/win32/message_box_redirect.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  std::atexit(imgorder::win32::releaseRedirectBuffers);
  const auto window = imgorder::win32::MainWindow::create(instance, {});
  if (!window) return 1;
  ShowWindow(window->handle(), show);
  return imgorder::win32::runMessageLoop(*window);
}
