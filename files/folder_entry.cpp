/*
 * Packs entries into one byte string with parallel start, name-length and identity vectors, and
 * decides which names get listed. A store appends the name, then the engine text only when it
 * differs, so an entry's text ends where the next entry starts. push_back stores, then lists every
 * stored entry.
 */
#include "files/folder_entry.h"

#include <limits>

namespace imgorder::files {

bool FolderEntries::store(std::string_view name, std::string_view text, const EntryIdentity& identity) {
  if (!store(name, text)) return false;
  // Pads earlier entries stored without an identity with empty ones, so this identity lands at its
  // entry's stored index.
  identities_.resize(starts_.size() - 1);
  identities_.push_back(identity);
  return true;
}

bool FolderEntries::store(std::string_view name, std::string_view text) {
  const bool ownText = text != name;
  const std::size_t needed = name.size() + (ownText ? text.size() : 0);
  // The limits match the field widths, 32-bit offsets and 16-bit name lengths. On refusal nothing
  // is appended.
  if (bytes_.size() + needed > std::numeric_limits<std::uint32_t>::max() ||
      starts_.size() >= std::numeric_limits<std::uint32_t>::max() ||
      name.size() > std::numeric_limits<std::uint16_t>::max()) {
    return false;
  }
  starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  nameLengths_.push_back(static_cast<std::uint16_t>(name.size()));
  bytes_ += name;
  if (ownText) bytes_ += text;
  return true;
}

void FolderEntries::push_back(const FolderEntry& entry) {
  if (store(entry.name, entry.text, entry.identity)) listStored();
}

void FolderEntries::reserve(std::size_t entryCount, std::size_t byteCount, bool withIdentities) {
  bytes_.reserve(byteCount);
  if (withIdentities) identities_.reserve(entryCount);
  starts_.reserve(entryCount);
  nameLengths_.reserve(entryCount);
}

FolderEntryView FolderEntries::stored(std::size_t storedIndex) const {
  const std::size_t start = starts_[storedIndex];
  const std::size_t end = storedIndex + 1 < starts_.size() ? starts_[storedIndex + 1] : bytes_.size();
  const std::size_t nameLength = nameLengths_[storedIndex];
  const std::string_view bytes(bytes_);
  const std::string_view name = bytes.substr(start, nameLength);
  // For example, a 5-byte name stored alone spans exactly 5 bytes and reads as its own text.
  // Followed by 4 text bytes, it spans 9, and its text is bytes 5 to 9 of the entry.
  return {name, end - start == nameLength ? name : bytes.substr(start + nameLength, end - start - nameLength),
          storedIndex < identities_.size() ? identities_[storedIndex] : EntryIdentity{}};
}

bool hasImgSuffix(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'i' && lower(tail[2]) == 'm' && lower(tail[3]) == 'g';
}

bool isListed(EntryKind self, EntryKind linkTarget) {
  switch (self) {
    case EntryKind::file:
      return true;
    case EntryKind::symbolicLink:
      return linkTarget != EntryKind::folder;
    case EntryKind::folder:
    case EntryKind::missing:
      return false;
  }
  return false;
}

}  // namespace imgorder::files
