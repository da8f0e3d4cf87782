/*
 * Turns a given path into the folder to pick, and checks that a path decoded by Qt encodes back to
 * the same bytes.
 */
#include "ui/qt/folder_to_pick.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QString>

namespace imgorder::ui {

std::optional<std::string> folderToPick(const std::string& nativePath) {
  if (nativePath.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path = fs::absolute(fs::path(nativePath), error);
  if (error) return std::nullopt;
  const fs::file_status status = fs::status(path, error);
  const bool fileInAFolder = fs::exists(status) && !fs::is_directory(status);
  // A failed status counts as nothing there, so the path is kept as a folder; "/a/b/x.img" becomes
  // "/a/b".
  if (fileInAFolder) path = path.parent_path();
  std::string folder = path.lexically_normal().string();
  // "dir/." normalises to "dir/"; the pick adds the separator itself.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::optional<std::string> exactNativePath(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  if (path.contains(QChar(QChar::ReplacementCharacter)) || QFile::decodeName(bytes) != path) {
    return std::nullopt;
  }
  return bytes.toStdString();
}

}  // namespace imgorder::ui
