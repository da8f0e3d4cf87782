#include "files/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <utility>

#include "files/name_encoding.h"

namespace imgorder::files {
namespace {

bool hasImgSuffix(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'i' && lower(tail[2]) == 'm' && lower(tail[3]) == 'g';
}

// Whether an entry whose d_type does not settle it should be listed.
bool listAfterStat(int dirFd, const char* name) {
  struct stat target {};
  if (fstatat(dirFd, name, &target, 0) == 0) return !S_ISDIR(target.st_mode);
  // A dangling (or looping) link is not a folder; listing it lets the user
  // delete it. An entry that vanished meanwhile is left out.
  struct stat self {};
  return fstatat(dirFd, name, &self, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(self.st_mode);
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

}  // namespace

std::vector<std::string> FolderListing::texts() const {
  std::vector<std::string> out;
  out.reserve(files.size());
  for (const ListedFile& file : files) out.push_back(file.text);
  return out;
}

std::optional<std::string> FolderListing::fileSystemName(std::string_view text) const {
  if (auto it = lossyNames_.find(std::string(text)); it != lossyNames_.end()) return it->second;
  return toFileSystemName(text);
}

FolderListing listImgFiles(const std::string& folderPath) {
  FolderListing listing;
  // A path with a NUL byte in it would name some other folder.
  if (folderPath.find('\0') != std::string::npos) {
    listing.error = std::make_error_code(std::errc::invalid_argument);
    return listing;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folderPath.c_str()), closedir);
  if (!dir) {
    listing.error = std::error_code(errno, std::generic_category());
    return listing;
  }
  const int dirFd = dirfd(dir.get());

  // Names and keys go to flat buffers rather than one allocation per entry.
  std::string nameBytes;
  std::vector<std::pair<std::size_t, std::size_t>> nameSpans;  // offset, length
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (!entry) {
      if (errno == 0) break;
      listing.error = std::error_code(errno, std::generic_category());
      return listing;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == ".." || !hasImgSuffix(name)) continue;
    bool list = false;
    switch (entry->d_type) {
      case DT_DIR:
        break;
      case DT_LNK:
      case DT_UNKNOWN:
        list = listAfterStat(dirFd, entry->d_name);
        break;
      default:  // regular files, and the odd FIFO or device: none is a folder
        list = true;
        break;
    }
    if (list) {
      nameSpans.emplace_back(nameBytes.size(), name.size());
      nameBytes += name;
    }
  }
  auto nameAt = [&](std::size_t i) {
    return std::string_view(nameBytes).substr(nameSpans[i].first, nameSpans[i].second);
  };

  std::string keyBytes;
  keyBytes.reserve(nameBytes.size() * 2 + nameSpans.size() * 2);
  std::vector<std::size_t> keyStarts;  // key i is [keyStarts[i], keyStarts[i + 1])
  keyStarts.reserve(nameSpans.size() + 1);
  for (std::size_t i = 0; i < nameSpans.size(); ++i) {
    keyStarts.push_back(keyBytes.size());
    appendSortKey(nameAt(i), keyBytes);
  }
  keyStarts.push_back(keyBytes.size());
  const std::string_view keyText(keyBytes);
  auto keyAt = [&](std::size_t i) { return keyText.substr(keyStarts[i], keyStarts[i + 1] - keyStarts[i]); };

  std::vector<std::size_t> order(nameSpans.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyAt(a) < keyAt(b); });

  listing.files.reserve(order.size());
  for (const std::size_t index : order) {
    const std::string_view name = nameAt(index);
    bool lossless = true;
    std::string text = toEngineText(name, &lossless);
    // Several bad names can share one text; the first in order answers for it.
    if (!lossless) listing.lossyNames_.try_emplace(text, name);
    listing.files.push_back({std::string(name), std::move(text)});
  }
  return listing;
}

}  // namespace imgorder::files
