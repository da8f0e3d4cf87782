#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/entry_identity_posix.h"
#include "files/file_deletion.h"
#include "files/last_error_posix.h"
#include "files/open_folder_posix.h"

namespace imgorder::files {

std::error_code deleteListedEntry(const FolderListing& listing, std::size_t index) {
  if (!listing.opened || index >= listing.entries.size()) return DeletionError::notListed;
  const FolderEntryView entry = listing.entries[index];
  const std::string name(entry.name);  // NUL-ended for the system calls
  const OpenFolder& opened = *listing.opened;

  // The user sees the folder by its path: if that path now leads elsewhere
  // (renamed, swapped for a link), the row no longer shows what it names.
  struct statx folderNow {};
  if (statusOf(AT_FDCWD, listing.folder.c_str(), 0, folderNow) != 0) return lastPosixError();
  if (folderIdentity(folderNow) != opened.identity()) return DeletionError::entryReplaced;

  // POSIX deletes by name only: whatever the name leads to when unlinkat
  // runs goes. The check is the last look-up before it, with nothing in
  // between, so another program has the least time to put something else
  // under the name. Without AT_REMOVEDIR, unlinkat never takes a folder, and
  // it takes a symbolic link itself rather than its target.
  if (const std::error_code refused =
          checkListedEntry(opened.descriptor(), name.c_str(), entry.identity, opened.scheme())) {
    return refused;
  }
  if (::unlinkat(opened.descriptor(), name.c_str(), 0) != 0) return lastPosixError();
  return {};
}

}  // namespace imgorder::files
