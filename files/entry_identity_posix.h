#pragma once

#include <sys/stat.h>

#include <optional>

#include "files/folder_entry.h"

namespace imgorder::files {

// The identity of the entry `name` in `folder` itself (a link, not its
// target), given its status from fstatat without following links.
EntryIdentity entryIdentity(int folder, const char* name, const struct stat& status);

// The same from the file system's handle alone, without the status: empty
// where the file system gives no handles (entryIdentity then falls back on
// the status). What entryIdentity gives whenever this is not empty.
std::optional<EntryIdentity> handleIdentity(int folder, const char* name);

}  // namespace imgorder::files
