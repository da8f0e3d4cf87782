// The Win32 window as a user sees it after picking FOLDER, for the README's
// screenshot (scripts/screenshot-win32.sh): the same window, with the folder
// dialog answered by FOLDER, since the shell's dialog cannot be driven
// reliably from outside.
//   win32_demo_window.exe FOLDER
#include <windows.h>

#include <string>

#include "files/wide_name_win32.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_box_redirect.h"

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 2) return 2;
  const std::string folder = imgorder::files::fromWide(args[1]);
  LocalFree(args);

  imgorder::win32::MainWindow::Options options;
  options.folderChooser = [&](HWND, const std::wstring&) { return imgorder::ui::FolderChoice{folder, true}; };
  const auto window = imgorder::win32::MainWindow::create(GetModuleHandleW(nullptr), options);
  if (!window) return 1;
  ShowWindow(window->handle(), SW_SHOW);
  PostMessageW(window->browseButton(), BM_CLICK, 0, 0);
  const int status = imgorder::win32::runMessageLoop(*window);
  imgorder::win32::releaseRedirectBuffers();
  return status;
}
