// Figures for the Win32 window under Wine or Windows: what one look at the
// message queue costs, what the window's throttled processPendingEvents
// costs, how long a whole pick of a large folder takes through the window,
// and how long deleting row 2 takes until the list is painted again. Prints;
// never fails on a timing.
//   win32_pick_bench.exe [FILES]   (default 20000)
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/folder_listing.h"
#include "files/wide_name_win32.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_box_redirect.h"

namespace {

double milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double timed(Work work) {
  LARGE_INTEGER from, to;
  QueryPerformanceCounter(&from);
  work();
  QueryPerformanceCounter(&to);
  return milliseconds(from, to);
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("imgorder-bench-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directory(folder);
  const char* parts[] = {"cap", "coat", "hair", "face", "belt", "pants", "shoes", "weapon"};
  for (int i = 0; i < files; ++i) {
    const std::wstring name =
        folder.wstring() + L"\\" + imgorder::files::toWide(std::string(parts[i % 8]) + std::to_string(i) + "a.img");
    CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }

  imgorder::win32::MainWindow::Options options;
  options.quitOnDestroy = false;
  const std::string chosen = imgorder::files::fromWide(folder.wstring());
  options.folderChooser = [&](HWND, const std::wstring&) { return imgorder::ui::FolderChoice{chosen, true}; };
  auto window = imgorder::win32::MainWindow::create(GetModuleHandleW(nullptr), options);
  ShowWindow(window->handle(), SW_SHOW);

  constexpr int kChecks = 100000;
  const double raw = timed([] {
    MSG message;
    for (int i = 0; i < kChecks; ++i) PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  });
  const double throttled = timed([&] {
    for (int i = 0; i < kChecks; ++i) window->processPendingEvents();
  });
  std::printf("one look at the message queue:      %8.2f us\n", raw * 1000.0 / kChecks);
  std::printf("one processPendingEvents (throttled): %6.2f us\n", throttled * 1000.0 / kChecks);

  for (int run = 1; run <= 3; ++run) {
    std::size_t listed = 0;
    const double listing = timed([&] { listed = imgorder::files::listImgFiles(chosen).entries.size(); });
    std::printf("listing alone, run %d:                      %8.1f ms (%zu entries)\n", run, listing, listed);
  }
  for (int run = 1; run <= 3; ++run) {
    const double pick = timed([&] { SendMessageW(window->browseButton(), BM_CLICK, 0, 0); });
    std::printf("pick of %d files through the window, run %d: %8.1f ms (%d rows shown)\n", files, run, pick,
                static_cast<int>(SendMessageW(window->displayList(), LVM_GETITEMCOUNT, 0, 0)));
  }

  LVITEMW second{};
  second.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  second.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(window->displayList(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&second));
  UpdateWindow(window->displayList());
  // The command (file and list) and the paint apart: a virtual list should
  // cost the same at any length.
  const double command = timed([&] { window->commands().deleteSelectedFile(); });
  const double paint = timed([&] { UpdateWindow(window->displayList()); });
  std::printf("deleting row 2 of %d: command %.2f ms, list painted again %.2f ms (%d rows shown)\n", files, command,
              paint, static_cast<int>(SendMessageW(window->displayList(), LVM_GETITEMCOUNT, 0, 0)));

  window.reset();
  imgorder::win32::releaseRedirectBuffers();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
