#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/name_encoding.h"
#include "files/wide_name_win32.h"
#include "ui/commands/start_arguments.h"
#include "ui/commands/window_texts.h"
#include "ui/win32/command_line.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_box_redirect.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (const std::optional<std::string> problem = imgorder::files::nameEncodingProblem()) {
    MessageBoxW(nullptr, imgorder::files::toWide(*problem).c_str(), L"imgorder", MB_ICONERROR);
    return 1;
  }
  const imgorder::ui::StartArguments start =
      imgorder::ui::readStartArguments(imgorder::win32::commandLineArguments(GetCommandLineW()));
  if (start.usageError) {
    // No console to print to: the usage goes in a box.
    MessageBoxW(nullptr, L"用法:imgorder.exe [文件夹]\n只能给出一个文件夹,或其中的一个文件。",
                imgorder::files::toWide(imgorder::ui::texts::kCaption).c_str(), MB_ICONSTOP);
    return 2;
  }
  std::atexit(imgorder::win32::releaseRedirectBuffers);
  const auto window = imgorder::win32::MainWindow::create(instance, {});
  if (!window) return 1;
  ShowWindow(window->handle(), show);
  if (start.folder) window->pick(*start.folder);
  return imgorder::win32::runMessageLoop(*window);
}
