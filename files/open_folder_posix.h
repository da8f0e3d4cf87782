#pragma once

#include <unistd.h>

#include "files/folder_listing.h"

namespace imgorder::files {

// The listed folder's descriptor, open from the listing until the last copy
// of the listing goes.
class OpenFolder {
 public:
  OpenFolder(int descriptor, EntryIdentity identity) : descriptor_(descriptor), identity_(identity) {}
  ~OpenFolder() { ::close(descriptor_); }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int descriptor() const { return descriptor_; }
  EntryIdentity identity() const { return identity_; }

 private:
  int descriptor_;
  EntryIdentity identity_;
};

}  // namespace imgorder::files
