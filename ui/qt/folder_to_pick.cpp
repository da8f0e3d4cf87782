#include "ui/qt/folder_to_pick.h"

#include <QFile>
#include <QFileInfo>

namespace imgorder::ui {

std::string folderToPick(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo entry(path);
  const bool fileInAFolder = entry.exists() && !entry.isDir();
  const QString folder = fileInAFolder ? entry.absolutePath() : entry.absoluteFilePath();
  return QFile::encodeName(folder).toStdString();
}

}  // namespace imgorder::ui
