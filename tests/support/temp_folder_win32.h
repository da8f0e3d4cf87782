#pragma once

#include <windows.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "files/wide_name_win32.h"

namespace imgorder::testing {

// A fresh folder under Windows' temp folder, removed with all it holds.
// Names and paths are native (WTF-8) texts, reached in the "\\?\" form, so
// a name may end in a dot or be a device's ("NUL.img").
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // Wine hands out the same few process ids again and again, and a folder
    // still held open at the end of a test may stay behind: a random name
    // never meets an old one.
    std::random_device random;
    std::wstring root;
    do {
      root = std::wstring(temp) + L"imgorder-test-" + std::to_wstring(random()) + std::to_wstring(random());
    } while (!CreateDirectoryW(root.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_NE(GetFileAttributesW(root.c_str()), INVALID_FILE_ATTRIBUTES) << GetLastError();
    root_ = files::fromWide(root);
  }
  void TearDown() override {
    if (!root_.empty()) removeAll(exact(root_));
  }

  // Exact paths all the way down: std::filesystem would lose a trailing dot.
  // Read-only files would stop the removal, so they are made writable first.
  static void removeAll(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          removeAll(path);
        } else {
          SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }

 public:
  static std::wstring wide(const std::string& native) { return files::toWide(native); }
  static std::wstring exact(const std::string& absolute) { return L"\\\\?\\" + wide(absolute); }
  std::string path(const std::string& name) const { return root_ + "\\" + name; }
  const std::string& root() const { return root_; }

  void touch(const std::string& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
    const HANDLE file =
        CreateFileW(exact(path(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot create " << name << ": " << GetLastError();
    CloseHandle(file);
  }
  void makeFolder(const std::string& name) const {
    ASSERT_TRUE(CreateDirectoryW(exact(path(name)).c_str(), nullptr)) << name;
  }
  void rename(const std::string& from, const std::string& to) const {
    ASSERT_TRUE(MoveFileW(exact(path(from)).c_str(), exact(path(to)).c_str())) << from << " -> " << to;
  }
  bool exists(const std::string& name) const {
    return GetFileAttributesW(exact(path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  std::string root_;
};

}  // namespace imgorder::testing
