#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "files/entry_identity_posix.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "files/open_folder_posix.h"

namespace imgorder::files {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// A folder is checked by device and inode only: while its descriptor is open
// its inode number cannot be reused.
EntryIdentity identityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), 0};
}

EntryKind kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISLNK(mode)) return EntryKind::symbolicLink;
  return EntryKind::file;  // regular files, and the odd FIFO or device
}

// Looks the entry itself up (for its identity) and, for a link, its target.
// An empty result means the entry is not listed.
std::optional<EntryIdentity> listedIdentity(int folder, const dirent& entry) {
  const char* name = entry.d_name;
  if (entry.d_type == DT_REG) {
    // The directory says it is a file already: its handle alone gives the
    // identity, one system call instead of two.
    if (const std::optional<EntryIdentity> identity = handleIdentity(folder, name)) return identity;
  }
  struct stat self {};
  if (::fstatat(folder, name, &self, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  const EntryKind kind = kindOf(self.st_mode);
  EntryKind target = EntryKind::missing;
  if (kind == EntryKind::symbolicLink) {
    struct stat followed {};
    if (::fstatat(folder, name, &followed, 0) == 0) target = kindOf(followed.st_mode);
  }
  if (!isListed(kind, target)) return std::nullopt;
  return entryIdentity(folder, name, self);
}

}  // namespace

FolderListing listImgFiles(const NativeName& folderPath, const PendingEvents& processPendingEvents) {
  FolderListing listing = startListing(folderPath);
  if (listing.error) return listing;
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    listing.error = lastError();
    return listing;
  }
  struct stat folderStatus {};
  if (::fstat(folder, &folderStatus) != 0) {
    listing.error = lastError();
    ::close(folder);
    return listing;
  }
  auto opened = std::make_shared<OpenFolder>(folder, identityOf(folderStatus));

  // Read through a second descriptor, so the kept one never moves.
  const int readable = ::dup(folder);
  DIR* stream = readable < 0 ? nullptr : ::fdopendir(readable);
  if (!stream) {
    listing.error = lastError();
    if (readable >= 0) ::close(readable);
    return listing;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(stream, ::closedir);

  FolderEntries& entries = listing.entries;
  std::string text;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno == 0) break;
      listing.error = lastError();
      listing.entries = {};
      return listing;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !hasImgSuffix(name)) continue;
    if (entry->d_type == DT_DIR) continue;
    if (!keepGoing(processPendingEvents)) return abandonedListing(std::move(listing));
    const std::optional<EntryIdentity> identity = listedIdentity(folder, *entry);
    if (!identity) continue;
    // Converted in the order read: the names are still close in memory.
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) text = toEngineText(name);
    if (!entries.store(name, ascii ? name : std::string_view(text), *identity)) {
      listing.error = std::make_error_code(std::errc::value_too_large);
      listing.entries = {};
      return listing;
    }
  }
  if (!orderEntries(entries, processPendingEvents)) return abandonedListing(std::move(listing));
  listing.opened = std::move(opened);
  return listing;
}

}  // namespace imgorder::files
