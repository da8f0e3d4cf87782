#include <windows.h>

#include <memory>
#include <optional>

#include "files/entry_handle_win32.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "files/native_path.h"
#include "files/open_folder_win32.h"
#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

struct SearchCloser {
  void operator()(HANDLE search) const { FindClose(search); }
};
using Search = std::unique_ptr<void, SearchCloser>;

// A file found by the search, looked at itself: it may have gone, or turned
// into a folder, since the search saw it.
std::optional<EntryIdentity> listedIdentity(const std::wstring& path) {
  const EntryHandle entry = EntryHandle::open(path);
  const std::optional<EntryHandle::Facts> facts = entry.facts();
  if (!facts || facts->folder) return std::nullopt;
  return facts->identity;
}

}  // namespace

FolderListing listImgFiles(const NativeName& folderPath) {
  FolderListing listing;
  listing.folder = folderPath;
  if (folderPath.empty() || folderPath.find('\0') != std::string::npos) {
    listing.error = std::make_error_code(std::errc::invalid_argument);
    return listing;
  }
  const std::wstring folder = toWide(withTrailingSeparator(folderPath));
  EntryHandle opened = EntryHandle::open(folder);
  const std::optional<EntryHandle::Facts> folderFacts = opened.facts();
  if (!folderFacts) {
    listing.error = opened.isOpen() ? lastWindowsError() : opened.error();
    return listing;
  }
  if (!folderFacts->folder) {
    listing.error = std::make_error_code(std::errc::not_a_directory);
    return listing;
  }

  // The wide search: names never pass through the ANSI code page, so every
  // name comes back exactly. Its order is the file system's (NTFS: upper-cased
  // UTF-16 units), kept as it is.
  WIN32_FIND_DATAW found{};
  Search search(FindFirstFileW((folder + L"*.img").c_str(), &found));
  if (search.get() == INVALID_HANDLE_VALUE) {
    search.release();
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) {
      listing.error = {static_cast<int>(error), std::system_category()};
      return listing;
    }
  } else {
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      NativeName name = fromWide(found.cFileName);
      // The pattern also matches through short names ("x.imgx" as X~1.IMG).
      if (!hasImgSuffix(name)) continue;
      const std::optional<EntryIdentity> identity = listedIdentity(folder + found.cFileName);
      if (!identity) continue;
      std::string text = toEngineText(name);
      listing.entries.push_back({std::move(name), std::move(text), *identity});
    } while (FindNextFileW(search.get(), &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
      listing.entries.clear();
      listing.error = {static_cast<int>(error), std::system_category()};
      return listing;
    }
  }
  listing.opened = std::make_shared<OpenFolder>(opened.release(), folderFacts->identity);
  return listing;
}

}  // namespace imgorder::files
