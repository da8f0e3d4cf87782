#pragma once

#include <sys/stat.h>

#include "files/folder_entry.h"

namespace imgorder::files {

// The identity of the entry `name` in `folder` itself (a link, not its
// target), given its status from fstatat without following links.
EntryIdentity entryIdentity(int folder, const char* name, const struct stat& status);

}  // namespace imgorder::files
