#include "files/entry_handle_win32.h"

#include <utility>

namespace imgorder::files {

std::error_code lastWindowsError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

EntryHandle EntryHandle::openEntry(const std::wstring& path, DWORD access) {
  return open(path, access, FILE_FLAG_OPEN_REPARSE_POINT);
}

EntryHandle EntryHandle::openFolder(const std::wstring& path, DWORD access) { return open(path, access, 0); }

EntryHandle EntryHandle::open(const std::wstring& path, DWORD access, DWORD flags) {
  // Backup semantics open folders too, so that one can be told from a file.
  const HANDLE handle =
      CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  return {handle, handle == INVALID_HANDLE_VALUE ? lastWindowsError() : std::error_code()};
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
  facts.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return facts;
}

}  // namespace imgorder::files
