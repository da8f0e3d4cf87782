#include "files/entry_identity_posix.h"
#include "files/last_error_posix.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_deletion.h"

namespace imgorder::files {
namespace {

constexpr unsigned kStatusMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_CTIME | STATX_BTIME;

std::uint64_t deviceOf(const struct statx& status) {
  return static_cast<std::uint64_t>(makedev(status.stx_dev_major, status.stx_dev_minor));
}

std::uint64_t nanoseconds(const statx_timestamp& time) {
  return static_cast<std::uint64_t>(time.tv_sec) * 1000000000ull + time.tv_nsec;
}

bool before(const statx_timestamp& time, const timespec& moment) {
  return time.tv_sec != moment.tv_sec ? time.tv_sec < moment.tv_sec : static_cast<long>(time.tv_nsec) < moment.tv_nsec;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

std::uint64_t fnv1a(const unsigned char* bytes, std::size_t length, std::uint64_t hash = 14695981039346656037ull) {
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// The handle an NFS server would give out: inode and generation number, so
// a new file on a reused inode number gets another one. With the mount it
// lies on, it names one file, as device and inode do.
std::optional<EntryIdentity> handleIdentity(int folder, const char* name) {
  union {
    file_handle handle;
    unsigned char storage[sizeof(file_handle) + MAX_HANDLE_SZ];
  } buffer{};
  buffer.handle.handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  if (::name_to_handle_at(folder, name, &buffer.handle, &mountId, 0) != 0) return std::nullopt;
  const auto type = static_cast<std::uint64_t>(static_cast<unsigned>(buffer.handle.handle_type));
  std::uint64_t file = 0;
  std::memcpy(&file, buffer.handle.f_handle, std::min<std::size_t>(sizeof file, buffer.handle.handle_bytes));
  return EntryIdentity{static_cast<std::uint64_t>(static_cast<unsigned>(mountId)), file,
                       fnv1a(buffer.handle.f_handle, buffer.handle.handle_bytes, type)};
}

// Without handles: the birth time, which no change of content, owner or
// mode touches; the change time only where there is no birth time.
EntryIdentity statusIdentity(const struct statx& status) {
  const statx_timestamp& time = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_ctime;
  return {deviceOf(status), status.stx_ino, nanoseconds(time)};
}

// File systems that stamp births from this kernel's clock, and let no one
// set them.
bool birthsFromOwnClock(decltype(statfs::f_type) type) {
  switch (static_cast<unsigned long>(type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case 0xCA451A4Eul:  // bcachefs
      return true;
    default:
      return false;
  }
}

timespec coarseNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

}  // namespace

EntryIdentity folderIdentity(const struct statx& status) { return {deviceOf(status), status.stx_ino, 0}; }

IdentityScheme identitySchemeFor(int folder, bool waitForQuiet) {
  struct statfs system {};
  if (::fstatfs(folder, &system) != 0 || !birthsFromOwnClock(system.f_type)) return {};  // per entry
  timespec nap{0, 0};
  if (::clock_getres(CLOCK_REALTIME_COARSE, &nap) != 0 || nap.tv_sec > 0) return {};  // per entry
  nap.tv_nsec = std::max(nap.tv_nsec / 4, 100000L);
  for (int naps = 0; naps < 400; ++naps) {
    const timespec bornBefore = coarseNow();
    struct statx status {};
    if (::statx(folder, "", AT_EMPTY_PATH, STATX_CTIME | STATX_BTIME, &status) != 0 ||
        !(status.stx_mask & STATX_BTIME)) {
      return {};  // per entry
    }
    // Every entry came in no later than the folder's last change, with a
    // birth time no later than that change's time.
    if (before(status.stx_ctime, bornBefore)) return {bornBefore};
    if (!waitForQuiet) break;
    ::nanosleep(&nap, nullptr);
  }
  return {};  // per entry
}

int statusOf(int folder, const char* name, int flags, struct statx& status) {
  return ::statx(folder, name, flags | AT_STATX_SYNC_AS_STAT, kStatusMask, &status);
}

std::optional<EntryIdentity> lookedUpIdentity(int folder, const char* name, const struct statx* known) {
  if (const std::optional<EntryIdentity> byHandle = handleIdentity(folder, name)) return byHandle;
  // Some file systems give no handles (overlayfs); any other failure is the
  // entry's own.
  if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EOVERFLOW) return std::nullopt;
  struct statx status {};
  if (!known) {
    if (statusOf(folder, name, AT_SYMLINK_NOFOLLOW, status) != 0) return std::nullopt;
    known = &status;
  }
  return statusIdentity(*known);
}

EntryIdentity directoryIdentity(const struct statx& folderStatus, std::uint64_t inode) {
  return {deviceOf(folderStatus), inode, 0};
}

std::error_code checkListedEntry(int folder, const char* name, const EntryIdentity& listed,
                                 const IdentityScheme& scheme) {
  struct statx now {};
  if (statusOf(folder, name, AT_SYMLINK_NOFOLLOW, now) != 0) return lastPosixError();
  if (S_ISDIR(now.stx_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (scheme.bornBefore) {
    const bool sameFile = deviceOf(now) == listed.volume && now.stx_ino == listed.file &&
                          (now.stx_mask & STATX_BTIME) && before(now.stx_btime, *scheme.bornBefore) &&
                          !before(coarseNow(), *scheme.bornBefore);
    return sameFile ? std::error_code{} : make_error_code(DeletionError::entryReplaced);
  }
  const std::optional<EntryIdentity> identity = lookedUpIdentity(folder, name, &now);
  if (!identity) return lastPosixError();
  return *identity == listed ? std::error_code{} : make_error_code(DeletionError::entryReplaced);
}

}  // namespace imgorder::files
