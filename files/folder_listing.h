#pragma once

#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "events/pending_events.h"
#include "files/folder_entry.h"

namespace imgorder::files {

// The folder as it was opened for its listing (a directory descriptor on
// POSIX). Deletions go through it, so a folder renamed or swapped for another
// after the listing is never mistaken for the listed one.
class OpenFolder;

struct FolderListing {
  NativeName folder;  // as it was asked for
  // Null when the folder could not be read, or was listed without
  // identities: such a listing deletes nothing.
  std::shared_ptr<const OpenFolder> opened;
  FolderEntries entries;  // in listing order
  // Why the folder could not be read; entries is then empty.
  std::error_code error;
  // The entry whose look-up failed with `error`; empty when the folder
  // itself could not be read. An entry is never left out unseen.
  NativeName unreadableEntry;
  // The front end abandoned the listing; entries is then empty.
  bool abandoned = false;
};

// Whether a listing keeps what deleting its entries needs. Only a listing
// that may delete needs identities; on POSIX they cost a look-up per entry
// on some file systems.
enum class Identities { none, needed };

// The entries directly in `folderPath` that are not folders and whose names
// end in ".img" in any letter case. A symbolic link counts as what it leads
// to; one leading nowhere is listed, so it can be deleted. In the order of
// compareListingNames. Lets the front end handle events between entries and
// between pieces of the ordering.
FolderListing listImgFiles(const NativeName& folderPath, Identities identities = Identities::needed,
                           const PendingEvents& processPendingEvents = {});

// Puts the stored entries into listing order and gives each the engine text
// of its name (stored with the name as its text); false when the front end
// abandoned it, or past 4 GiB of names and texts. The POSIX lister ends with
// it; on Windows the directory search gives the file system's own order.
bool orderEntries(FolderEntries& entries, const PendingEvents& processPendingEvents);

// For the platform listers: a listing of `folderPath` with nothing in it yet,
// or with invalid_argument for a path no folder can have (empty, or cut short
// by a NUL byte, which would name some other folder).
FolderListing startListing(const NativeName& folderPath);
// The listing emptied and marked abandoned.
FolderListing abandonedListing(FolderListing listing);

}  // namespace imgorder::files
