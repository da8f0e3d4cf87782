#pragma once

#include <windows.h>

#include "files/folder_listing.h"

namespace imgorder::files {

// The listed folder, held open from the listing until the last copy of the
// listing goes; its identity tells whether its path still leads to it.
class OpenFolder {
 public:
  OpenFolder(HANDLE handle, EntryIdentity identity) : handle_(handle), identity_(identity) {}
  ~OpenFolder() { CloseHandle(handle_); }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  EntryIdentity identity() const { return identity_; }
  // What the listed entries are opened relative to.
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_;
  EntryIdentity identity_;
};

}  // namespace imgorder::files
