#pragma once

#include <string>

#include "files/folder_entry.h"

namespace imgorder::files {

// The wide path that names exactly the folder the user gave: an absolute one
// in the "\\?\" form, so a trailing dot or space stays part of a name and
// "NUL" or "COM1" names no device; "." and ".." steps are taken first, as
// Windows would. A relative path is left to Windows as it is.
std::wstring exactWidePath(const NativeName& path);

}  // namespace imgorder::files
