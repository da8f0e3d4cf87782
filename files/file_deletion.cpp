#include "files/file_deletion.h"

#include <unistd.h>

#include <cerrno>

namespace imgorder::files {

std::error_code deleteListedFile(const std::string& folderPath, const std::string& fileSystemName) {
  // Listed names are single entries: a '/' or a NUL (which would cut the path
  // short) means the name did not come from a listing of this folder.
  if (folderPath.empty() || fileSystemName.empty() || fileSystemName == "." || fileSystemName == ".." ||
      fileSystemName.find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
      folderPath.find('\0') != std::string::npos)
    return std::make_error_code(std::errc::invalid_argument);

  std::string path = folderPath;
  if (path.back() != '/') path += '/';
  path += fileSystemName;
  // unlink, unlike std::filesystem::remove, never takes an (empty) folder and
  // takes a symbolic link itself rather than its target.
  if (unlink(path.c_str()) != 0) return {errno, std::generic_category()};
  return {};
}

}  // namespace imgorder::files
