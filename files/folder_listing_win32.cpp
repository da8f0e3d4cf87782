#include <windows.h>

#include <chrono>
#include <future>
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

// Wine takes the whole folder in on the first read, however small the
// buffer (about 0.2 s for 100,000 entries): that read runs on a thread of its
// own while the front end keeps handling its events. False when the front
// end abandoned the listing meanwhile; the read is waited for all the same,
// since it writes into `batch`.
bool readFirstBatch(HANDLE folder, void* batch, NTSTATUS& status, const PendingEvents& processPendingEvents) {
  if (!processPendingEvents) {
    status = readFolderBatch(folder, batch, kBatchBytes, true);
    return true;
  }
  std::future<NTSTATUS> read =
      std::async(std::launch::async, [=] { return readFolderBatch(folder, batch, kBatchBytes, true); });
  bool abandoned = false;
  while (read.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    abandoned = abandoned || !keepGoing(processPendingEvents);
  }
  status = read.get();
  return !abandoned;
}

}  // namespace

// Identities come with the directory search itself: no cost to leave out.
FolderListing listImgFiles(const NativeName& folderPath, Identities /*identities*/,
                           const PendingEvents& processPendingEvents) {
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
    if (!first) {
      status = readFolderBatch(opened.get(), batch.data(), kBatchBytes, false);
    } else if (!readFirstBatch(opened.get(), batch.data(), status, processPendingEvents)) {
      return abandonedListing(std::move(listing));
    }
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
