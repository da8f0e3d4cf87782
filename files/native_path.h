#pragma once

#include "files/folder_entry.h"

namespace imgorder::files {

// The folder path with the platform's separator at its end (added only when
// it does not end in one already), as the edit box shows a picked folder.
NativeName withTrailingSeparator(NativeName folder);

}  // namespace imgorder::files
