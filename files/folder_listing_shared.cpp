/*
 * Builds the listings the platform listers start from, and empties the ones the front end
 * abandons.
 */
#include "files/folder_listing.h"

namespace imgorder::files {

FolderListing startListing(const NativeName& folderPath) {
  FolderListing listing;
  listing.folder = folderPath;
  // A NUL byte would cut the path short once it reaches the system.
  if (folderPath.empty() || folderPath.find('\0') != std::string::npos) {
    listing.error = std::make_error_code(std::errc::invalid_argument);
  }
  return listing;
}

FolderListing abandonedListing(FolderListing listing) {
  listing.entries = {};
  listing.abandoned = true;
  return listing;
}

}  // namespace imgorder::files
