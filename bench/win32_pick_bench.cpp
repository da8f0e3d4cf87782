// Figures for the Win32 window under Wine or Windows: what one look at the
// message queue costs, what the window's throttled processPendingEvents
// costs, how long a whole pick of a large folder takes through the window,
// and how long deleting row 2 takes until the list is painted again. Prints;
// never fails on a timing.
//   win32_pick_bench.exe [FILES [FOLDER]]   (default 20000)
// With FOLDER, that folder is picked as it is (Wine creates files slowly:
// fill it from the host) and left in place: nothing in it is deleted.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
  const bool given = argc > 2;
  const std::filesystem::path folder =
      given ? std::filesystem::path(argv[2])
            : std::filesystem::temp_directory_path() / ("imgorder-bench-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directory(folder);
  const char* parts[] = {"cap", "coat", "hair", "face", "belt", "pants", "shoes", "weapon"};
  for (int i = 0; i < (given ? 0 : files); ++i) {
    const std::wstring name =
        folder.wstring() + L"\\" + imgorder::files::toWide(std::string(parts[i % 8]) + std::to_string(i) + "a.img");
    CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }

  imgorder::win32::MainWindow::Options options;
  options.quitOnDestroy = false;
  const std::string chosen = imgorder::files::fromWide(folder.wstring());
  options.folderChooser = [&](HWND, const std::wstring&, const std::wstring&) {
    return imgorder::ui::FolderChoice{chosen, true};
  };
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
  // What the window feels: the longest time the listing goes without letting
  // it handle its events, first read included.
  for (int run = 1; run <= 3; ++run) {
    LARGE_INTEGER last, now;
    double longest = 0;
    int checks = 0;
    QueryPerformanceCounter(&last);
    const auto listing = imgorder::files::listImgFiles(chosen, imgorder::files::Identities::needed, [&] {
      QueryPerformanceCounter(&now);
      longest = std::max(longest, milliseconds(last, now));
      last = now;
      ++checks;
      return imgorder::PickProgress::Continue;
    });
    QueryPerformanceCounter(&now);
    longest = std::max(longest, milliseconds(last, now));
    std::printf("listing, longest stretch without events, run %d: %6.1f ms (%d event checks, %zu entries)\n", run,
                longest, checks, listing.entries.size());
  }
  // The first read of the folder alone, as the wide search reads it (64 KiB)
  // and as one bounded read of the listing.
  for (const DWORD bytes : {DWORD{64 * 1024}, DWORD{16 * 1024}}) {
    const HANDLE handle = CreateFileW(folder.wstring().c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::vector<std::uint64_t> buffer(bytes / sizeof(std::uint64_t));
    const double first =
        timed([&] { GetFileInformationByHandleEx(handle, FileIdBothDirectoryRestartInfo, buffer.data(), bytes); });
    const double second =
        timed([&] { GetFileInformationByHandleEx(handle, FileIdBothDirectoryInfo, buffer.data(), bytes); });
    CloseHandle(handle);
    std::printf("first directory read of %5lu bytes: %8.1f ms, the next: %6.2f ms\n", static_cast<unsigned long>(bytes),
                first, second);
  }
  for (int run = 1; run <= 3; ++run) {
    const double pick = timed([&] { SendMessageW(window->browseButton(), BM_CLICK, 0, 0); });
    std::printf("pick of %d files through the window, run %d: %8.1f ms (%d rows shown)\n", files, run, pick,
                static_cast<int>(SendMessageW(window->displayList(), LVM_GETITEMCOUNT, 0, 0)));
  }

  if (!given) {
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
  }

  window.reset();
  imgorder::win32::releaseRedirectBuffers();
  std::error_code ignored;
  if (!given) std::filesystem::remove_all(folder, ignored);
  return 0;
}
