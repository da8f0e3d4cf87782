#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "files/entry_identity_posix.h"
#include "files/folder_listing.h"
#include "files/folder_listing_posix.h"
#include "files/last_error_posix.h"
#include "files/open_folder_posix.h"

namespace imgorder::files {
namespace {

EntryKind kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISLNK(mode)) return EntryKind::symbolicLink;
  return EntryKind::file;  // regular files, and the odd FIFO or device
}

// What the directory says an entry is; empty when it does not say.
std::optional<EntryKind> kindOf(unsigned char type) {
  switch (type) {
    case DT_UNKNOWN:
      return std::nullopt;
    case DT_DIR:
      return EntryKind::folder;
    case DT_LNK:
      return EntryKind::symbolicLink;
    default:
      return EntryKind::file;
  }
}

// A look-up that failed because the entry went away, or (following a link)
// because the link leads nowhere: nothing hidden.
bool leadsNowhere(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

// One directory entry with an ".img" name, as the listing sees it.
class EntryLookup {
 public:
  EntryLookup(int folder, const dirent& entry) : folder_(folder), entry_(entry) {}

  // Whether the entry is listed; errno set when it cannot be told.
  std::optional<bool> listed() {
    std::optional<EntryKind> kind = kindOf(entry_.d_type);
    if (!kind) {
      if (!lookUp()) return leadsNowhere(errno) ? std::optional<bool>(false) : std::nullopt;
      kind = kindOf(static_cast<mode_t>(status_.stx_mode));
    }
    EntryKind target = EntryKind::missing;
    if (kind == EntryKind::symbolicLink) {
      struct statx followed {};
      if (statusOf(folder_, entry_.d_name, 0, followed) == 0) {
        target = kindOf(static_cast<mode_t>(followed.stx_mode));
      } else if (!leadsNowhere(errno)) {
        return std::nullopt;  // a link that may lead to a folder, behind a folder we may not search
      }
    }
    return isListed(*kind, target);
  }

  // The entry's identity under the per-entry scheme; errno set when it
  // cannot be looked up.
  std::optional<EntryIdentity> identity() {
    return lookedUpIdentity(folder_, entry_.d_name, looked_ ? &status_ : nullptr);
  }

 private:
  bool lookUp() {
    looked_ = statusOf(folder_, entry_.d_name, AT_SYMLINK_NOFOLLOW, status_) == 0;
    return looked_;
  }

  int folder_;
  const dirent& entry_;
  struct statx status_ {};
  bool looked_ = false;
};

FolderListing failed(FolderListing listing, std::error_code error, std::string_view entry = {}) {
  listing.entries = {};
  listing.error = error;
  listing.unreadableEntry = entry;
  return listing;
}

}  // namespace

FolderListing listImgFiles(const NativeName& folderPath, Identities identities,
                           const PendingEvents& processPendingEvents) {
  if (identities == Identities::none) return listImgFilesPosix(folderPath, std::nullopt, processPendingEvents);
  return listImgFilesPosix(folderPath, IdentityChoice::asTheFileSystemAllows, processPendingEvents);
}

FolderListing listImgFilesPosix(const NativeName& folderPath, std::optional<IdentityChoice> identities,
                                const PendingEvents& processPendingEvents) {
  FolderListing listing = startListing(folderPath);
  if (listing.error) return listing;
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return failed(std::move(listing), lastPosixError());
  struct statx folderStatus {};
  if (statusOf(folder, "", AT_EMPTY_PATH, folderStatus) != 0) {
    const std::error_code error = lastPosixError();
    ::close(folder);
    return failed(std::move(listing), error);
  }
  IdentityScheme scheme;
  if (identities && identities != IdentityChoice::lookedUpPerEntry) {
    scheme = identitySchemeFor(folder, identities == IdentityChoice::byBirthTimes);
  }
  auto opened = std::make_shared<OpenFolder>(folder, folderIdentity(folderStatus), scheme);

  // Read through a second descriptor, so the kept one never moves.
  const int readable = ::dup(folder);
  DIR* stream = readable < 0 ? nullptr : ::fdopendir(readable);
  if (!stream) {
    const std::error_code error = lastPosixError();
    if (readable >= 0) ::close(readable);
    return failed(std::move(listing), error);
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(stream, ::closedir);

  FolderEntries& entries = listing.entries;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno == 0) break;
      return failed(std::move(listing), lastPosixError());
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !hasImgSuffix(name)) continue;
    if (entry->d_type == DT_DIR) continue;
    if (!keepGoing(processPendingEvents)) return abandonedListing(std::move(listing));
    EntryLookup lookup(folder, *entry);
    const std::optional<bool> listed = lookup.listed();
    if (!listed) return failed(std::move(listing), lastPosixError(), name);
    if (!*listed) continue;
    std::optional<EntryIdentity> identity;
    if (identities) {
      identity = scheme.bornBefore ? directoryIdentity(folderStatus, entry->d_ino) : lookup.identity();
      if (!identity) {
        if (leadsNowhere(errno)) continue;  // gone since it was read
        return failed(std::move(listing), lastPosixError(), name);
      }
    }
    // Engine texts come once the names are ordered: the sort needs the room.
    if (!(identity ? entries.store(name, name, *identity) : entries.store(name, name))) {
      return failed(std::move(listing), std::make_error_code(std::errc::value_too_large));
    }
  }
  if (!orderEntries(entries, processPendingEvents)) return abandonedListing(std::move(listing));
  if (identities) listing.opened = std::move(opened);
  return listing;
}

}  // namespace imgorder::files
