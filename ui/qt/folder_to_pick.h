#pragma once

#include <string>

class QString;

namespace imgorder::ui {

// The folder that a path given to the program stands for, as a full path in
// the file system's encoding: a folder itself, or the folder that holds a
// file. A path to nothing is taken as a folder, so that its pick says that it
// holds no files. Empty for an empty path.
std::string folderToPick(const QString& path);

}  // namespace imgorder::ui
