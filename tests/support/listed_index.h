#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "files/folder_listing.h"

namespace imgorder::testing {

// Where `name` stands in the listing; a failure, and an index past the end
// (which no deletion accepts), when it is not listed.
inline std::size_t listedIndex(const files::FolderListing& listing, const std::string& name) {
  for (std::size_t i = 0; i < listing.entries.size(); ++i)
    if (listing.entries[i].name == name) return i;
  ADD_FAILURE() << "not listed: " << name;
  return listing.entries.size();
}

}  // namespace imgorder::testing
