#pragma once

#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/folder_entry.h"

namespace imgorder::files {

// The folder as it was opened for its listing (a directory descriptor on
// POSIX). Deletions go through it, so a folder renamed or swapped for another
// after the listing is never mistaken for the listed one.
class OpenFolder;

struct FolderListing {
  NativeName folder;                        // as it was asked for
  std::shared_ptr<const OpenFolder> opened;  // null when the folder could not be read
  std::vector<FolderEntry> entries;         // in listing order
  std::error_code error;                    // why the folder could not be read; entries is then empty
};

// The entries directly in `folderPath` that are not folders and whose names
// end in ".img" in any letter case. A symbolic link counts as what it leads
// to; one leading nowhere is listed, so it can be deleted. The order is the
// one the original platform's file system gives: names compared upper-cased,
// code point by code point; names that differ only in case by their own code
// points, and names that still tie (bad UTF-8) by their bytes.
FolderListing listImgFiles(const NativeName& folderPath);

}  // namespace imgorder::files

namespace imgorder::files {

// The engine texts of the listed entries, in listing order; views into `listing`.
std::vector<std::string_view> entryTexts(const FolderListing& listing);

}  // namespace imgorder::files
