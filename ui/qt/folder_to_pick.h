#pragma once

#include <optional>
#include <string>

class QString;

namespace imgorder::ui {

// The folder that a path given to the program stands for, as a full path of
// exact bytes: a folder itself, or the folder that holds a file. A path to
// nothing is taken as a folder, so that its pick says that it holds no files.
// None for an empty path.
std::optional<std::string> folderToPick(const std::string& nativePath);

// The exact bytes of a path that Qt has decoded; none when the decoding lost
// something: a name with bytes that are not UTF-8 would come back as the name
// of another entry.
std::optional<std::string> exactNativePath(const QString& path);

}  // namespace imgorder::ui
