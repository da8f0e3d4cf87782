#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "files/folder_entry.h"

namespace imgorder::files {

// An open handle to a file or folder itself (a reparse point is not
// followed), closed with the object.
class EntryHandle {
 public:
  // `access` beyond reading attributes, DELETE for instance. Every kind of
  // sharing is allowed, so a listing never stands in anyone's way. An entry
  // is opened itself, a reparse point included; a folder is opened where a
  // junction or link leads, as the user sees it.
  static EntryHandle openEntry(const std::wstring& path, DWORD access = 0);
  static EntryHandle openFolder(const std::wstring& path, DWORD access = 0);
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

  // Volume serial number and file index, and whether it is a folder;
  // nullopt when Windows cannot tell.
  struct Facts {
    EntryIdentity identity;
    bool folder = false;
  };
  std::optional<Facts> facts() const;

 private:
  EntryHandle(HANDLE handle, std::error_code error) : handle_(handle), error_(error) {}
  static EntryHandle open(const std::wstring& path, DWORD access, DWORD flags);
  HANDLE handle_;
  std::error_code error_;
};

std::error_code lastWindowsError();

}  // namespace imgorder::files
