#pragma once

#include <optional>

#include "files/folder_entry.h"

namespace imgorder::files {

// '/' on POSIX; '\\' on Windows, where no name can hold one.
extern const char kPathSeparator;

// The folder path with the platform's separator at its end (added only when
// it does not end in one already), as the edit box shows a picked folder.
NativeName withTrailingSeparator(NativeName folder);

// The folder that a path given to the program stands for, as a full path: a
// folder itself, or the folder that holds a file. A path to nothing is taken
// as a folder, so that its pick says that it holds no files. None for an
// empty path.
std::optional<NativeName> folderToPick(const NativeName& path);

}  // namespace imgorder::files
