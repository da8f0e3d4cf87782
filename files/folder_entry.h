#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace imgorder::files {

// A name or path as the platform gives it: the exact bytes on POSIX; on
// Windows the WTF-8 form of the UTF-16 name, which keeps every name exactly,
// even one holding an unpaired surrogate. Never a lossy decoding.
using NativeName = std::string;

// What a name led to when it was listed: device and inode on POSIX, volume
// serial number and file index on Windows. A deletion checks it again, so a
// file re-created under the same name is not taken for the listed one. Inode
// numbers are reused at once, so POSIX adds the file system's own handle for
// the entry (which carries a generation number), hashed; Windows' file index
// carries a sequence number already.
struct EntryIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t generation = 0;
  friend bool operator==(const EntryIdentity&, const EntryIdentity&) = default;
};

// One listed directory entry: the unit a row stands for.
struct FolderEntry {
  NativeName name;          // exact, never converted back from `text`
  std::string text;         // its engine (code page 936) text
  EntryIdentity identity;
};

// Whether a name ends in ".img" in any letter case.
bool hasImgSuffix(std::string_view name);

// What a directory entry is, as far as listing it goes.
enum class EntryKind { file, folder, symbolicLink, missing };

// Whether an entry with an ".img" name is listed: never a folder, nor a link
// to one; a link leading nowhere (`linkTarget` missing) is, so that it can be
// deleted; an entry gone before it could be looked at is not.
bool isListed(EntryKind self, EntryKind linkTarget);

}  // namespace imgorder::files
