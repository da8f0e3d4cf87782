#include "files/entry_handle_win32.h"

#include <utility>

#include "files/exact_path_win32.h"
#include "files/ntdll_win32.h"
#include "files/wide_name_win32.h"
#include "files/windows_error_win32.h"

namespace imgorder::files {

EntryHandle EntryHandle::openFolder(const NativeName& path, DWORD access) {
  // Backup semantics open folders too, so that a file can be told from one.
  const HANDLE handle = CreateFileW(exactWidePath(path).c_str(), access | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  return {handle, handle == INVALID_HANDLE_VALUE ? lastWindowsError() : std::error_code()};
}

EntryHandle EntryHandle::openInFolder(HANDLE folder, const NativeName& name, DWORD access) {
  // Under Wine a name may hold a backslash, which every call below reads as
  // a separator: "a\b.img" would open b.img in a sub-folder, "..\x.img" one
  // outside. Such an entry cannot be reached safely, so it is not opened.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != NativeName::npos) {
    return {INVALID_HANDLE_VALUE, windowsError(ERROR_INVALID_NAME)};
  }
  HANDLE handle = INVALID_HANDLE_VALUE;
  const NTSTATUS status = files::openInFolder(folder, toWide(name), access, handle);
  return {handle, NT_SUCCESS(status) ? std::error_code() : ntError(status)};
}

EntryHandle::~EntryHandle() {
  if (isOpen()) CloseHandle(handle_);
}

EntryHandle::EntryHandle(EntryHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), error_(other.error_) {}

std::optional<EntryHandle::Facts> EntryHandle::facts() const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!isOpen() || !GetFileInformationByHandle(handle_, &info)) return std::nullopt;
  Facts facts;
  facts.identity.volume = info.dwVolumeSerialNumber;
  facts.identity.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  facts.created =
      (static_cast<std::uint64_t>(info.ftCreationTime.dwHighDateTime) << 32) | info.ftCreationTime.dwLowDateTime;
  facts.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return facts;
}

}  // namespace imgorder::files
