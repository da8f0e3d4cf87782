#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "files/entry_handle_win32.h"
#include "files/folder_listing.h"
#include "files/name_encoding.h"
#include "files/ntdll_win32.h"
#include "files/open_folder_win32.h"
#include "files/wide_name_win32.h"
#include "files/windows_error_win32.h"

namespace imgorder::files {
namespace {

// A few hundred entries a read, so the front end gets its events between
// reads, not only after the whole folder.
constexpr ULONG kBatchBytes = 16 * 1024;

constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
constexpr NTSTATUS kNoSuchFile = static_cast<NTSTATUS>(0xC000000F);

}  // namespace

FolderListing listImgFiles(const NativeName& folderPath, const PendingEvents& processPendingEvents) {
  FolderListing listing = startListing(folderPath);
  if (listing.error) return listing;
  EntryHandle opened = EntryHandle::openFolder(folderPath, FILE_LIST_DIRECTORY | SYNCHRONIZE);
  const std::optional<EntryHandle::Facts> folderFacts = opened.facts();
  if (!folderFacts) {
    listing.error = opened.isOpen() ? lastWindowsError() : opened.error();
    return listing;
  }
  if (!folderFacts->folder) {
    listing.error = std::make_error_code(std::errc::not_a_directory);
    return listing;
  }

  // The directory search through the very handle that is kept, the one
  // deletions open entries relative to: names never pass through the ANSI
  // code page, and each comes with its attributes, file index and creation
  // time, so no entry has to be opened one by one (under Wine that is fifty
  // times slower). The order is the file system's (NTFS: upper-cased UTF-16
  // units), kept as it is.
  std::vector<std::uint64_t> batch(kBatchBytes / sizeof(std::uint64_t));  // 8-byte aligned records
  NTSTATUS status = 0;
  for (bool first = true;; first = false) {
    status = readFolderBatch(opened.get(), batch.data(), kBatchBytes, first);
    if (!NT_SUCCESS(status)) break;
    const auto* bytes = reinterpret_cast<const char*>(batch.data());
    for (;;) {
      const auto& found = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
      if (!(found.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        NativeName name = fromWide(std::wstring_view(found.FileName, found.FileNameLength / sizeof(WCHAR)));
        if (hasImgSuffix(name)) {
          const EntryIdentity identity{folderFacts->identity.volume, static_cast<std::uint64_t>(found.FileId.QuadPart),
                                       static_cast<std::uint64_t>(found.CreationTime.QuadPart)};
          std::string text = toEngineText(name);
          listing.entries.push_back({std::move(name), std::move(text), identity});
        }
      }
      if (found.NextEntryOffset == 0) break;
      bytes += found.NextEntryOffset;
    }
    if (!keepGoing(processPendingEvents)) return abandonedListing(std::move(listing));
  }
  if (status != kNoMoreFiles && status != kNoSuchFile) {
    listing.entries = {};
    listing.error = ntError(status);
    return listing;
  }
  listing.opened = std::make_shared<OpenFolder>(opened.release(), folderFacts->identity);
  return listing;
}

}  // namespace imgorder::files
