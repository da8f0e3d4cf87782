/*
 * Gives the POSIX forms of the path helpers. The separator is '/'. A picked path is made absolute,
 * replaced by its parent when it names an existing non-folder, and normalised.
 */
#include "files/native_path.h"

#include <filesystem>
#include <system_error>

namespace imgorder::files {

const char kPathSeparator = '/';

NativeName withTrailingSeparator(NativeName folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::optional<NativeName> folderToPick(const NativeName& path) {
  if (path.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path full = fs::absolute(fs::path(path), error);
  if (error) return std::nullopt;
  const fs::file_status status = fs::status(full, error);
  // A path that does not exist, or whose status fails, stays as the folder itself.
  if (fs::exists(status) && !fs::is_directory(status)) full = full.parent_path();
  NativeName folder = full.lexically_normal().string();
  // "dir/." normalises to "dir/"; the pick adds the separator itself.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace imgorder::files
