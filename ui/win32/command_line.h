#pragma once

#include <vector>

#include "files/folder_entry.h"

namespace imgorder::win32 {

// The program's arguments, program name first, split as Windows splits a
// command line and kept exact (wide, then our native form). Explorer passes
// a folder dropped on the program's icon, or opened with it, this way.
std::vector<files::NativeName> commandLineArguments(const wchar_t* commandLine);

}  // namespace imgorder::win32
