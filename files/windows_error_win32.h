#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <winternl.h>

#include <system_error>

namespace imgorder::files {

// Windows' error codes, whose messages are the system's own in the user's
// language as UTF-8 text on one line, like every other text we print (the
// standard system category gives ANSI code page bytes ending in CRLF).
// Compares with std::errc as the system category does.
const std::error_category& windowsCategory() noexcept;

std::error_code windowsError(DWORD code);
std::error_code lastWindowsError();
// The Win32 error an NT status stands for.
std::error_code ntError(NTSTATUS status);

}  // namespace imgorder::files
