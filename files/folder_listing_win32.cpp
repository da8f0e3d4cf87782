#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "files/entry_handle_win32.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "files/native_path.h"
#include "files/open_folder_win32.h"
#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

constexpr DWORD kBatchBytes = 64 * 1024;

}  // namespace

// Identities come with the directory search itself: no cost to leave out.
FolderListing listImgFiles(const NativeName& folderPath, Identities /*identities*/,
                           const PendingEvents& processPendingEvents) {
  FolderListing listing = startListing(folderPath);
  if (listing.error) return listing;
  EntryHandle opened = EntryHandle::openFolder(toWide(withTrailingSeparator(folderPath)), FILE_LIST_DIRECTORY);
  const std::optional<EntryHandle::Facts> folderFacts = opened.facts();
  if (!folderFacts) {
    listing.error = opened.isOpen() ? lastWindowsError() : opened.error();
    return listing;
  }
  if (!folderFacts->folder) {
    listing.error = std::make_error_code(std::errc::not_a_directory);
    return listing;
  }

  // The wide directory search, through the very handle that is kept: names
  // never pass through the ANSI code page, and each comes with its
  // attributes and file index, so no entry has to be opened one by one
  // (under Wine that is fifty times slower). The order is the file system's
  // (NTFS: upper-cased UTF-16 units), kept as it is.
  std::vector<std::uint64_t> batch(kBatchBytes / sizeof(std::uint64_t));  // 8-byte aligned records
  FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
  while (GetFileInformationByHandleEx(opened.get(), request, batch.data(), kBatchBytes)) {
    request = FileIdBothDirectoryInfo;
    const auto* bytes = reinterpret_cast<const char*>(batch.data());
    for (;;) {
      const auto& found = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
      if (!(found.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        NativeName name = fromWide(std::wstring_view(found.FileName, found.FileNameLength / sizeof(WCHAR)));
        if (hasImgSuffix(name)) {
          if (!keepGoing(processPendingEvents)) return abandonedListing(std::move(listing));
          EntryIdentity identity{folderFacts->identity.volume, static_cast<std::uint64_t>(found.FileId.QuadPart), 0};
          std::string text = toEngineText(name);
          listing.entries.push_back({std::move(name), std::move(text), identity});
        }
      }
      if (found.NextEntryOffset == 0) break;
      bytes += found.NextEntryOffset;
    }
  }
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
    listing.entries = {};
    listing.error = {static_cast<int>(error), std::system_category()};
    return listing;
  }
  listing.opened = std::make_shared<OpenFolder>(opened.release(), folderFacts->identity);
  return listing;
}

}  // namespace imgorder::files
