#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/folder_entry.h"

namespace imgorder::ui {

// What a window's command line asks for, once the toolkit has taken its own
// options out: at most one path, whose folder is picked at start (a file
// names the folder that holds it). The arguments are exact native names,
// program name first. Dropping a folder on the program's icon comes this way.
struct StartArguments {
  bool usageError = false;
  std::optional<files::NativeName> folder;
};
StartArguments readStartArguments(const std::vector<files::NativeName>& arguments);

}  // namespace imgorder::ui
