#pragma once

#include <unicode/utf8.h>

#include <cstdint>
#include <string>

namespace imgorder::testing {

// One code point as UTF-8, however far outside what a table spells out.
inline std::string utf8(char32_t cp) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(cp));
  return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace imgorder::testing
