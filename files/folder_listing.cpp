/*
 * Collects a view of each entry's engine text, in listing order; each view points into the
 * listing, which must outlive it.
 */
#include "files/folder_listing.h"

namespace imgorder::files {

std::vector<std::string_view> entryTexts(const FolderListing& listing) {
  std::vector<std::string_view> texts;
  texts.reserve(listing.entries.size());
  for (const FolderEntry& entry : listing.entries) texts.emplace_back(entry.text);
  return texts;
}

}  // namespace imgorder::files
