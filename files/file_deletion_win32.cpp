#include <windows.h>

#include <optional>

#include "files/entry_handle_win32.h"
#include "files/file_deletion.h"
#include "files/open_folder_win32.h"

namespace imgorder::files {

std::error_code deleteListedEntry(const FolderListing& listing, std::size_t index) {
  if (!listing.opened || index >= listing.entries.size()) return DeletionError::notListed;
  const FolderEntryView entry = listing.entries[index];

  // The user sees the folder by its path: if that path now leads elsewhere
  // (renamed, swapped for a junction), the row no longer shows what it names.
  const EntryHandle folderNow = EntryHandle::openFolder(listing.folder);
  const std::optional<EntryHandle::Facts> folderFacts = folderNow.facts();
  if (!folderFacts) return folderNow.isOpen() ? lastWindowsError() : folderNow.error();
  if (!folderFacts->folder || folderFacts->identity != listing.opened->identity()) return DeletionError::entryReplaced;

  // By its name inside the folder held open since the listing, never through
  // a path parsed again; checked and deleted through one handle, so nothing
  // can take the entry's place in between. A reparse point goes itself,
  // never its target.
  const EntryHandle file = EntryHandle::openInFolder(listing.opened->handle(), NativeName(entry.name), DELETE);
  const std::optional<EntryHandle::Facts> facts = file.facts();
  if (!facts) return file.isOpen() ? lastWindowsError() : file.error();
  if (facts->folder) return std::make_error_code(std::errc::is_a_directory);
  if (facts->fileIdentity() != entry.identity) return DeletionError::entryReplaced;
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  // A read-only file refuses, as DeleteFile does.
  if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
    return lastWindowsError();
  return {};
}

}  // namespace imgorder::files
