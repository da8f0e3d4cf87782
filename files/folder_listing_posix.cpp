#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "files/entry_identity_posix.h"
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
std::optional<EntryIdentity> listedIdentity(int folder, const char* name) {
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

void appendUtf8(UChar32 cp, std::string& out) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  out.append(bytes, static_cast<std::size_t>(length));
}

// Reads UTF-8 code points; an ill-formed sequence reads as U+FFFD, so any byte
// string has one fixed reading. Returns whether the bytes were well-formed.
template <typename Sink>
bool forEachCodePoint(std::string_view bytes, Sink sink) {
  bool wellFormed = true;
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"  // inside ICU's macro
    U8_NEXT(bytes.data(), i, length, cp);
#pragma GCC diagnostic pop
    wellFormed = wellFormed && cp >= 0;
    sink(cp >= 0 ? cp : UChar32{0xFFFD});
  }
  return wellFormed;
}

// Appends a key whose plain byte order is the listing order: the upper-cased
// code points, then the own code points, then the raw bytes. UTF-8 keeps code
// point order under byte comparison, and the 0 separator (never in a name)
// puts a name before its own extensions.
void appendSortKey(std::string_view name, std::string& key) {
  const bool wellFormed = forEachCodePoint(name, [&](UChar32 cp) {
    if (cp < 0x80) {
      key += (cp >= 'a' && cp <= 'z') ? static_cast<char>(cp - 'a' + 'A') : static_cast<char>(cp);
    } else {
      appendUtf8(u_toupper(cp), key);
    }
  });
  key += '\0';
  if (wellFormed) {
    key += name;  // its own code points, already in UTF-8
    return;
  }
  forEachCodePoint(name, [&](UChar32 cp) { appendUtf8(cp, key); });
  key += '\0';
  key += name;
}

struct RawEntry {
  std::size_t nameOffset;
  std::size_t nameLength;
  EntryIdentity identity;
};

}  // namespace

FolderListing listImgFiles(const NativeName& folderPath) {
  FolderListing listing;
  listing.folder = folderPath;
  // A path with a NUL byte in it would name some other folder.
  if (folderPath.empty() || folderPath.find('\0') != std::string::npos) {
    listing.error = std::make_error_code(std::errc::invalid_argument);
    return listing;
  }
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

  // Names go to one flat buffer rather than one allocation per entry.
  std::string nameBytes;
  std::vector<RawEntry> raw;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno == 0) break;
      listing.error = lastError();
      return listing;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !hasImgSuffix(name)) continue;
    if (entry->d_type == DT_DIR) continue;
    const std::optional<EntryIdentity> identity = listedIdentity(folder, entry->d_name);
    if (!identity) continue;
    raw.push_back({nameBytes.size(), name.size(), *identity});
    nameBytes += name;
  }
  auto nameAt = [&](std::size_t i) {
    return std::string_view(nameBytes).substr(raw[i].nameOffset, raw[i].nameLength);
  };

  std::string keyBytes;
  keyBytes.reserve(nameBytes.size() * 2 + raw.size() * 2);
  std::vector<std::size_t> keyStarts;  // key i is [keyStarts[i], keyStarts[i + 1])
  keyStarts.reserve(raw.size() + 1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    keyStarts.push_back(keyBytes.size());
    appendSortKey(nameAt(i), keyBytes);
  }
  keyStarts.push_back(keyBytes.size());
  const std::string_view keyText(keyBytes);
  auto keyAt = [&](std::size_t i) { return keyText.substr(keyStarts[i], keyStarts[i + 1] - keyStarts[i]); };

  std::vector<std::size_t> order(raw.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyAt(a) < keyAt(b); });

  listing.entries.reserve(order.size());
  for (const std::size_t index : order) {
    const std::string_view name = nameAt(index);
    listing.entries.push_back({std::string(name), toEngineText(name), raw[index].identity});
  }
  listing.opened = std::move(opened);
  return listing;
}

}  // namespace imgorder::files
