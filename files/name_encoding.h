#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/folder_entry.h"

namespace imgorder::files {

// Opens what the conversions below need. Nothing when all is well; otherwise
// what is missing, for the program to say at start instead of mangling names
// later.
std::optional<std::string> nameEncodingProblem();

// ASCII reads the same in UTF-8 and code page 936, so an ASCII name is its
// own engine text; most names are nothing else.
inline bool isAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The engine text of a native name: Windows code page 936, with GB18030's
// four-byte forms for characters outside it. Bytes that are not valid UTF-8
// read as U+FFFD. One way only: rows keep their native names, so nothing is
// ever converted back.
std::string toEngineText(std::string_view nativeName);

// An engine text made readable (UTF-8), for name keys and other derived texts;
// bytes that do not decode show as U+FFFD.
std::string engineTextToUtf8(std::string_view engineText);

}  // namespace imgorder::files
