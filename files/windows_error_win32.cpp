/*
 * Supplies a std::error_category for Win32 error codes. Its messages come from FormatMessageW as
 * wide text, lose their trailing line breaks and spaces, and become UTF-8 through fromWide. NT
 * statuses are mapped to their Win32 codes first, and error conditions are those of the system
 * category.
 */
#include "files/windows_error_win32.h"

#include <string>

#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

class WindowsCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int value) const override {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(value), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW returns 0 when the system has no text for the code, so the number is shown
    // instead.
    if (length == 0) return "Windows error " + std::to_string(static_cast<DWORD>(value));
    std::wstring wide(text, length);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER made FormatMessageW allocate text, so it is freed with
    // LocalFree once copied.
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) wide.pop_back();
    return fromWide(wide);
  }
  std::error_condition default_error_condition(int value) const noexcept override {
    return std::system_category().default_error_condition(value);
  }
};

}  // namespace

const std::error_category& windowsCategory() noexcept {
  // One static instance serves every code, since error_category equality is by address.
  static const WindowsCategory category;
  return category;
}

std::error_code windowsError(DWORD code) { return {static_cast<int>(code), windowsCategory()}; }

std::error_code lastWindowsError() { return windowsError(GetLastError()); }

std::error_code ntError(NTSTATUS status) { return windowsError(RtlNtStatusToDosError(status)); }

}  // namespace imgorder::files
