#include "files/native_path.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/wide_name_win32.h"

namespace imgorder::files {

const char kPathSeparator = '\\';

NativeName withTrailingSeparator(NativeName folder) {
  if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
  return folder;
}

std::optional<NativeName> folderToPick(const NativeName& path) {
  if (path.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code error;
  // Wide, so that every name stays exact.
  fs::path full = fs::absolute(fs::path(toWide(path)), error);
  if (error) return std::nullopt;
  const fs::file_status status = fs::status(full, error);
  if (fs::exists(status) && !fs::is_directory(status)) full = full.parent_path();
  std::wstring folder = full.lexically_normal().wstring();
  // "C:\dir\." normalises to "C:\dir"; the pick adds the separator itself. A
  // drive's root keeps its own.
  if (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return fromWide(folder);
}

}  // namespace imgorder::files
