#pragma once

#include <unistd.h>

#include "files/entry_identity_posix.h"
#include "files/folder_listing.h"

namespace imgorder::files {

// The listed folder's descriptor, open from the listing until the last copy
// of the listing goes, and how its entries were identified.
class OpenFolder {
 public:
  OpenFolder(int descriptor, EntryIdentity identity, IdentityScheme scheme)
      : descriptor_(descriptor), identity_(identity), scheme_(scheme) {}
  ~OpenFolder() { ::close(descriptor_); }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  int descriptor() const { return descriptor_; }
  EntryIdentity identity() const { return identity_; }
  const IdentityScheme& scheme() const { return scheme_; }

 private:
  int descriptor_;
  EntryIdentity identity_;
  IdentityScheme scheme_;
};

}  // namespace imgorder::files
