#include "files/entry_identity_posix.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

namespace imgorder::files {
namespace {

std::uint64_t fnv1a(const unsigned char* bytes, std::size_t length, std::uint64_t hash = 14695981039346656037ull) {
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

}  // namespace

std::optional<EntryIdentity> handleIdentity(int folder, const char* name) {
  // The handle an NFS server would give out: inode and generation number, so
  // a new file on a reused inode number gets another one. With the mount it
  // lies on, it names one file, as device and inode do.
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

EntryIdentity entryIdentity(int folder, const char* name, const struct stat& status) {
  if (const std::optional<EntryIdentity> byHandle = handleIdentity(folder, name)) return *byHandle;
  // File systems without handles: the change time tells most re-creations apart.
  const auto ctime = status.st_ctim;
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(ctime.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ctime.tv_nsec)};
}

}  // namespace imgorder::files
