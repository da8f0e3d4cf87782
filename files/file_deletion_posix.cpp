#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/entry_identity_posix.h"
#include "files/file_deletion.h"
#include "files/open_folder_posix.h"

namespace imgorder::files {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

EntryIdentity folderIdentity(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), 0};
}

}  // namespace

std::error_code deleteListedEntry(const FolderListing& listing, std::size_t index) {
  if (!listing.opened || index >= listing.entries.size()) return DeletionError::notListed;
  const FolderEntryView entry = listing.entries[index];
  const std::string name(entry.name);  // NUL-ended for the system calls
  const int folder = listing.opened->descriptor();

  // The user sees the folder by its path: if that path now leads elsewhere
  // (renamed, swapped for a link), the row no longer shows what it names.
  struct stat folderNow {};
  if (::stat(listing.folder.c_str(), &folderNow) != 0) return lastError();
  if (folderIdentity(folderNow) != listing.opened->identity()) return DeletionError::entryReplaced;

  struct stat entryNow {};
  if (::fstatat(folder, name.c_str(), &entryNow, AT_SYMLINK_NOFOLLOW) != 0) return lastError();
  if (S_ISDIR(entryNow.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (entryIdentity(folder, name.c_str(), entryNow) != entry.identity) return DeletionError::entryReplaced;
  // Without AT_REMOVEDIR, unlinkat never takes a folder, and it takes a
  // symbolic link itself rather than its target.
  if (::unlinkat(folder, name.c_str(), 0) != 0) return lastError();
  return {};
}

}  // namespace imgorder::files
