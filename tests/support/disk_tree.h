#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace imgorder::testing {

// What one path is, without following links: enough to tell whether anything
// under a folder was removed, replaced or added.
struct DiskNode {
  enum class Kind { file, folder, link, other };
  Kind kind = Kind::other;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  // Status change time (nanoseconds) and size, for all but folders, whose
  // own entries tell what changed in them.
  std::uint64_t changed = 0;
  std::uint64_t size = 0;
  std::string content;  // a link's target; a file's bytes when asked for
  bool operator==(const DiskNode&) const = default;
};

// Relative path (exact bytes) to node, for everything under a folder.
using DiskTree = std::map<std::string, DiskNode>;

inline std::optional<DiskNode> nodeAt(const std::string& path, bool withContent = false) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  DiskNode node;
  node.device = static_cast<std::uint64_t>(status.st_dev);
  node.inode = static_cast<std::uint64_t>(status.st_ino);
  char buffer[4096];
  if (S_ISDIR(status.st_mode)) {
    node.kind = DiskNode::Kind::folder;
    return node;
  }
  node.changed = static_cast<std::uint64_t>(status.st_ctim.tv_sec) * 1000000000u +
                 static_cast<std::uint64_t>(status.st_ctim.tv_nsec);
  node.size = static_cast<std::uint64_t>(status.st_size);
  if (S_ISLNK(status.st_mode)) {
    node.kind = DiskNode::Kind::link;
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length > 0) node.content.assign(buffer, static_cast<std::size_t>(length));
  } else if (S_ISREG(status.st_mode)) {
    node.kind = DiskNode::Kind::file;
    if (!withContent) return node;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      for (ssize_t length; (length = ::read(fd, buffer, sizeof buffer)) > 0;) {
        node.content.append(buffer, static_cast<std::size_t>(length));
      }
      ::close(fd);
    }
  }
  return node;
}

inline void scanTreeInto(const std::string& root, const std::string& relative, DiskTree& tree) {
  DIR* dir = ::opendir(relative.empty() ? root.c_str() : (root + "/" + relative).c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = relative.empty() ? name : relative + "/" + name;
    const std::optional<DiskNode> node = nodeAt(root + "/" + path);
    if (!node) continue;
    tree[path] = *node;
    if (node->kind == DiskNode::Kind::folder) scanTreeInto(root, path, tree);
  }
  ::closedir(dir);
}

inline DiskTree scanTree(const std::string& root) {
  DiskTree tree;
  scanTreeInto(root, "", tree);
  return tree;
}

// The paths that differ, for a failure message; `describe` makes a path readable.
template <typename Describe>
std::string describeDifference(const DiskTree& actual, const DiskTree& expected, Describe describe) {
  std::ostringstream out;
  for (const auto& [path, node] : expected) {
    const auto found = actual.find(path);
    if (found == actual.end()) {
      out << "\n  gone: " << describe(path);
    } else if (!(found->second == node)) {
      out << "\n  changed: " << describe(path);
    }
  }
  for (const auto& [path, node] : actual) {
    if (!expected.count(path)) out << "\n  new: " << describe(path);
  }
  return out.str();
}

}  // namespace imgorder::testing
