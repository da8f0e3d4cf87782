#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "files/folder_entry.h"
#include "files/windows_error_win32.h"

namespace imgorder::files {

// An open handle to a file or folder itself (a reparse point is not
// followed), closed with the object.
class EntryHandle {
 public:
  // `access` beyond reading attributes, DELETE for instance. Every kind of
  // sharing is allowed, so a listing never stands in anyone's way. A folder
  // path (see exactWidePath) is opened where a junction or link leads, as
  // the user sees it; an entry of an open folder is opened itself, a reparse
  // point included, by its name alone.
  static EntryHandle openFolder(const NativeName& path, DWORD access = 0);
  static EntryHandle openInFolder(HANDLE folder, const NativeName& name, DWORD access = 0);
  ~EntryHandle();
  EntryHandle(EntryHandle&& other) noexcept;
  EntryHandle(const EntryHandle&) = delete;
  EntryHandle& operator=(const EntryHandle&) = delete;
  EntryHandle& operator=(EntryHandle&&) = delete;

  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Hands the handle over; the caller closes it.
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  // Why it could not be opened.
  std::error_code error() const { return error_; }

  // Volume serial number and file index, creation time, and whether it is a
  // folder; nullopt when Windows cannot tell.
  struct Facts {
    EntryIdentity identity;  // a folder's: its creation time is not stable
    std::uint64_t created = 0;
    bool folder = false;
    // A file's identity: with its creation time, which tells a re-created
    // file from the listed one where the file index does not (under Wine it
    // is the host's inode number, reused at once); NTFS may hand a re-created
    // file its old creation time, but never its file index. Wine reads the
    // creation time from the host's modification time, so a folder's moves
    // with every change in it.
    EntryIdentity fileIdentity() const { return {identity.volume, identity.file, created}; }
  };
  std::optional<Facts> facts() const;

 private:
  EntryHandle(HANDLE handle, std::error_code error) : handle_(handle), error_(error) {}
  HANDLE handle_;
  std::error_code error_;
};

}  // namespace imgorder::files
