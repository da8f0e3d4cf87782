#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace imgorder::testing {

// A fresh folder under the system temp folder, removed with all it holds.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "imgorder-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp failed";
    root_ = pattern;
  }
  void TearDown() override {
    if (!root_.empty()) removeAll(root_);
  }

 public:
  // Removes a folder even where a test took its owner's permissions away.
  static void removeAll(const std::string& folder) {
    openUp(folder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Paths are built from raw bytes: names need not be valid UTF-8.
  std::string path(const std::string& name) const { return root_ + "/" + name; }
  const std::string& root() const { return root_; }

  void touch(const std::string& name) const {
    const int fd = ::open(path(name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << "cannot create " << name;
    ::close(fd);
  }
  void makeFolder(const std::string& name) const { ASSERT_EQ(::mkdir(path(name).c_str(), 0755), 0) << name; }
  void link(const std::string& target, const std::string& name) const {
    ASSERT_EQ(::symlink(target.c_str(), path(name).c_str()), 0) << name;
  }
  bool exists(const std::string& name) const {
    struct stat st {};
    return ::lstat(path(name).c_str(), &st) == 0;
  }

 private:
  static void openUp(const std::string& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    ::chmod(folder.c_str(), status.st_mode | S_IRWXU);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") openUp(folder + "/" + name);
    }
    ::closedir(dir);
  }

  std::string root_;
};

}  // namespace imgorder::testing
