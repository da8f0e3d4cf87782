/*
 * Checks windowsError on three Win32 codes: each message is non-empty UTF-8 on one line without a
 * trailing space, and matches the system category's own error condition; ntError must map an NT
 * status to its Win32 equal.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "files/windows_error_win32.h"

namespace imgorder::files {
namespace {

TEST(WindowsErrors, ReadAsUtf8OnOneLineAndCompareAsTheSystemsOwn) {
  for (const DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_NAME}) {
    SCOPED_TRACE(code);
    const std::string text = windowsError(code).message();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), ' ');
    // With MB_ERR_INVALID_CHARS the call returns 0 on any ill-formed sequence, so a nonzero count
    // means the text is valid UTF-8.
    EXPECT_NE(
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0), 0)
        << text;
    EXPECT_EQ(windowsError(code).default_error_condition(),
              std::error_code(static_cast<int>(code), std::system_category()).default_error_condition());
  }
  EXPECT_EQ(windowsError(ERROR_FILE_NOT_FOUND), std::errc::no_such_file_or_directory);
  // STATUS_OBJECT_NAME_NOT_FOUND
  EXPECT_EQ(ntError(static_cast<NTSTATUS>(0xC0000034)), windowsError(ERROR_FILE_NOT_FOUND));
}

}  // namespace
}  // namespace imgorder::files
