#pragma once

#include <string>
#include <system_error>

namespace imgorder::files {

// Removes exactly the directory entry `fileSystemName` in `folderPath`, as a
// file: a symbolic link goes, never its target; a folder is never removed.
// With an empty folder (nothing picked yet) or an empty name nothing on the
// disk is touched and the result is a failure. Returns the error, empty on
// success.
std::error_code deleteListedFile(const std::string& folderPath, const std::string& fileSystemName);

}  // namespace imgorder::files
