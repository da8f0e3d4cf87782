/*
 * Checks the Windows resources of each built program. The version block must carry the project's
 * version in both fixed and string form, the product name and a file description, and the file
 * must carry at least one icon. Each program's version data is read once into a buffer and then
 * queried for each part.
 */
#include <windows.h>
// After windows.h, which they build on.
#include <shellapi.h>
#include <winver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/wide_name_win32.h"

namespace {

// Both programs of this build (drive Z: is the host's root under Wine).
const char* const kPrograms[] = {IMGORDER_WINDOW_EXE, IMGORDER_CLI_EXE};

// Reads one string value from a single fixed string-table block; a missing block or value gives an
// empty text. The returned length counts the terminating NUL, so one unit is dropped.
std::wstring stringValue(const std::vector<char>& info, const wchar_t* name) {
  const std::wstring key = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return {};
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

TEST(ProgramResources, EachProgramCarriesTheProjectVersionAndTheIcon) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    const std::wstring path = imgorder::files::toWide(program);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG puts its second argument in the high word, so version 1.2.3 must read as 0x00010002
    // here and 0x00030000 below.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(IMGORDER_VERSION_MINOR, IMGORDER_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, IMGORDER_VERSION_PATCH)));
    EXPECT_EQ(imgorder::files::fromWide(stringValue(info, L"ProductVersion")), IMGORDER_VERSION);
    EXPECT_EQ(imgorder::files::fromWide(stringValue(info, L"ProductName")), "imgorder");
    EXPECT_FALSE(stringValue(info, L"FileDescription").empty());

    // An index of -1 with no output arrays asks only how many icons the file holds.
    EXPECT_GE(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0), 1u) << "no icon";
  }
}

}  // namespace
