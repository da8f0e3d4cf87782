#include "files/entry_identity_posix.h"

#include <fcntl.h>

#include <cstring>

namespace imgorder::files {
namespace {

std::uint64_t fnv1a(const unsigned char* bytes, std::size_t length, std::uint64_t hash = 14695981039346656037ull) {
  for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

}  // namespace

EntryIdentity entryIdentity(int folder, const char* name, const struct stat& status) {
  EntryIdentity identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino), 0};
  // The handle an NFS server would give out: inode and generation number, so
  // a new file on a reused inode number gets another one.
  union {
    file_handle handle;
    unsigned char storage[sizeof(file_handle) + MAX_HANDLE_SZ];
  } buffer{};
  buffer.handle.handle_bytes = MAX_HANDLE_SZ;
  int mountId = 0;
  if (::name_to_handle_at(folder, name, &buffer.handle, &mountId, 0) == 0) {
    identity.generation = fnv1a(buffer.handle.f_handle, buffer.handle.handle_bytes,
                                static_cast<std::uint64_t>(static_cast<unsigned>(buffer.handle.handle_type)));
  } else {
    // File systems without handles: the change time tells most re-creations apart.
    const auto ctime = status.st_ctim;
    identity.generation = static_cast<std::uint64_t>(ctime.tv_sec) * 1000000000ull +
                          static_cast<std::uint64_t>(ctime.tv_nsec);
  }
  return identity;
}

}  // namespace imgorder::files
