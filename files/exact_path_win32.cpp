/*
 * Turns a folder path into the wide form that Windows opens without reinterpreting it. A drive
 * path becomes "\\?\C:\" plus its normalised steps, and a UNC path becomes "\\?\UNC\" plus its
 * server, share and steps. Any other path passes through as converted.
 */
#include "files/exact_path_win32.h"

#include <string_view>
#include <vector>

#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveAbsolute(std::wstring_view path) {
  return path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
         path[1] == L':' && isSeparator(path[2]);
}

bool isUnc(std::wstring_view path) {
  // A third separator, a "?" or a "." marks a device or already-prefixed path, which is left as it
  // is.
  return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2]) && path[2] != L'?' &&
         path[2] != L'.';
}

// The steps after the root, "." and ".." taken, never above the root.
std::wstring normalisedSteps(std::wstring_view rest, std::size_t keptSteps) {
  std::vector<std::wstring_view> steps;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    const std::wstring_view step = rest.substr(start, end - start);
    if (step == L"..") {
      // A ".." at the root, or at the server and share of a UNC path, is dropped rather than
      // climbing above it.
      if (steps.size() > keptSteps) steps.pop_back();
    } else if (!step.empty() && step != L".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::wstring out;
  for (const std::wstring_view step : steps) {
    out += step;
    out += L'\\';
  }
  return out;
}

}  // namespace

std::wstring exactWidePath(const NativeName& path) {
  const std::wstring wide = toWide(path);
  // For example, "C:\a\.\b\..\c" gives "\\?\C:\a\c\": the "." is skipped and ".." pops "b". Every
  // kept step ends in a backslash.
  if (isDriveAbsolute(wide)) return L"\\\\?\\" + wide.substr(0, 2) + L'\\' + normalisedSteps(wide.substr(3), 0);
  // \\server\share\...: the server and the share stay.
  if (isUnc(wide)) return L"\\\\?\\UNC\\" + normalisedSteps(wide.substr(2), 2);
  return wide;
}

}  // namespace imgorder::files
