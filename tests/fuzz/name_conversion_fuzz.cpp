// The name conversions on any bytes. An exception escaping any of them ends
// the run with a finding, as it would end the program.
//  - displayName: one line of valid UTF-8 with no control, format (Cf) or
//    line or paragraph separator character, and undoing its escapes gives
//    the name back, so no two names share a display; needsEscaping says
//    exactly whether the display differs from the name;
//  - toEngineText / engineTextToUtf8: deterministic, ASCII unchanged, any bytes
//    read as valid UTF-8, and a valid name read back is the name.

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/name_display.h"
#include "files/name_encoding.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using imgorder::files::displayName;
using imgorder::files::engineTextToUtf8;
using imgorder::files::needsEscaping;
using imgorder::files::toEngineText;

// Code points by ICU's reading: -1 for each ill-formed sequence.
template <typename Visit>
void forEachCodePoint(std::string_view bytes, Visit visit) {
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"  // inside ICU's macro
    U8_NEXT(bytes.data(), i, length, cp);
#pragma GCC diagnostic pop
    visit(cp, bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
}

bool isValidUtf8(std::string_view bytes) {
  bool valid = true;
  forEachCodePoint(bytes, [&](UChar32 cp, std::string_view) { valid = valid && cp >= 0; });
  return valid;
}

bool isControl(UChar32 cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Draws nothing, or breaks or reorders the line, by ICU's reading.
bool isInvisible(UChar32 cp) {
  const auto category = u_charType(cp);
  return category == U_FORMAT_CHAR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

std::string utf8(UChar32 cp) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  return std::string(bytes, static_cast<std::size_t>(length));
}

bool isAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::optional<unsigned> hexValue(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) {
    const std::size_t digit = std::string_view("0123456789ABCDEF").find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// The name a display stands for; nullopt for an escape displayName never writes.
std::optional<std::string> undisplay(std::string_view shown) {
  std::string name;
  for (std::size_t pos = 0; pos < shown.size();) {
    if (shown[pos] != '\\') {
      name += shown[pos++];
      continue;
    }
    if (pos + 1 >= shown.size()) return std::nullopt;
    const char kind = shown[pos + 1];
    if (kind == '\\' || kind == 't' || kind == 'n' || kind == 'r') {
      name += kind == '\\' ? '\\' : kind == 't' ? '\t' : kind == 'n' ? '\n' : '\r';
      pos += 2;
    } else if (kind == 'x') {
      const std::optional<unsigned> byte = hexValue(shown.substr(pos + 2, 2));
      if (!byte || pos + 4 > shown.size()) return std::nullopt;
      name += static_cast<char>(*byte);
      pos += 4;
    } else if (kind == 'u') {
      const std::optional<unsigned> unit = hexValue(shown.substr(pos + 2, 4));
      if (!unit || pos + 6 > shown.size()) return std::nullopt;
      auto cp = static_cast<UChar32>(*unit);
      pos += 6;
      if (U16_IS_LEAD(cp)) {  // a pair of \u escapes beyond the BMP
        if (shown.substr(pos, 2) != "\\u" || pos + 6 > shown.size()) return std::nullopt;
        const std::optional<unsigned> trail = hexValue(shown.substr(pos + 2, 4));
        if (!trail || !U16_IS_TRAIL(*trail)) return std::nullopt;
        cp = U16_GET_SUPPLEMENTARY(cp, static_cast<UChar32>(*trail));
        pos += 6;
      }
      if (U_IS_SURROGATE(cp) || !(isControl(cp) || isInvisible(cp)) || cp < 0x80) return std::nullopt;
      name += utf8(cp);
    } else {
      return std::nullopt;
    }
  }
  return name;
}

void checkDisplay(std::string_view name) {
  const std::string shown = displayName(name);
  FUZZ_CHECK(isValidUtf8(shown));
  forEachCodePoint(shown, [](UChar32 cp, std::string_view) { FUZZ_CHECK(!isControl(cp) && !isInvisible(cp)); });
  FUZZ_CHECK(undisplay(shown) == std::optional<std::string>(name));
  FUZZ_CHECK(needsEscaping(name) == (shown != name));
}

// Each ill-formed sequence swapped for a real U+FFFD: a name that reads the
// same as `name` in the engine, and must not look the same.
std::string lookalike(std::string_view name) {
  std::string twin;
  forEachCodePoint(name, [&](UChar32 cp, std::string_view bytes) {
    if (cp < 0) {
      twin += "\xEF\xBF\xBD";
    } else {
      twin += bytes;
    }
  });
  return twin;
}

// What a valid name reads back as: itself, but for the few characters with
// no code of their own, which read as "?" (and never as another character).
std::string readableForm(std::string_view name) {
  std::string form;
  forEachCodePoint(name, [&](UChar32, std::string_view bytes) {
    form += toEngineText(bytes) == "?" ? std::string_view("?") : bytes;
  });
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = imgorder::fuzz::bytesOf(data, size);

  checkDisplay(input);
  // Pairs: the two halves, and the input against its lookalike.
  const std::string_view first = input.substr(0, size / 2);
  const std::string_view second = input.substr(size / 2);
  if (first != second) FUZZ_CHECK(displayName(first) != displayName(second));
  const std::string twin = lookalike(input);
  if (twin != input) FUZZ_CHECK(displayName(twin) != displayName(input));

  // Names never hold a NUL byte.
  const std::string_view name = input.substr(0, input.find('\0'));
  const std::string text = toEngineText(name);
  FUZZ_CHECK(text == toEngineText(name));
  if (isAscii(name)) FUZZ_CHECK(text == name);
  const std::string readBack = engineTextToUtf8(text);
  FUZZ_CHECK(isValidUtf8(readBack));
  if (isValidUtf8(name)) FUZZ_CHECK(readBack == readableForm(name));

  // Any bytes as an engine text.
  FUZZ_CHECK(isValidUtf8(engineTextToUtf8(input)));
  return 0;
}
