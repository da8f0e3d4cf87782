#pragma once

#include <string_view>

#include <QString>

namespace imgorder::ui {

// Our texts are UTF-8; this is where they become QStrings.
inline QString qtext(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace imgorder::ui
