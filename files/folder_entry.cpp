#include "files/folder_entry.h"

namespace imgorder::files {

bool hasImgSuffix(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return tail[0] == '.' && lower(tail[1]) == 'i' && lower(tail[2]) == 'm' && lower(tail[3]) == 'g';
}

bool isListed(EntryKind self, EntryKind linkTarget) {
  switch (self) {
    case EntryKind::file: return true;
    case EntryKind::symbolicLink: return linkTarget != EntryKind::folder;
    case EntryKind::folder:
    case EntryKind::missing: return false;
  }
  return false;
}

}  // namespace imgorder::files
