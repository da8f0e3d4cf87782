/*
 * Encodes the path to file-name bytes and decodes them again; a replacement character, or a decode
 * that differs from the input, gives none.
 */
#include "ui/qt/exact_native_path.h"

#include <QFile>
#include <QString>

namespace imgorder::ui {

std::optional<std::string> exactNativePath(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  if (path.contains(QChar(QChar::ReplacementCharacter)) || QFile::decodeName(bytes) != path) {
    return std::nullopt;
  }
  return bytes.toStdString();
}

}  // namespace imgorder::ui
