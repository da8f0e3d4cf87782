/*
 * Converts by hand between UTF-16 names and their generalised UTF-8 form, so that lone surrogates
 * survive both ways. toWide decodes one sequence at a time with nextCodePoint and splits code
 * points above U+FFFF into surrogate pairs. fromWide joins only a high unit directly followed by a
 * low one. Every other unit, a lone surrogate included, goes through appendUtf8 as its own
 * sequence.
 */
#include "files/wide_name_win32.h"

#include <cstdint>

namespace imgorder::files {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Reads one generalised UTF-8 sequence (surrogates allowed, as WTF-8 keeps
// lone ones); anything ill-formed reads as U+FFFD and takes one byte.
char32_t nextCodePoint(std::string_view bytes, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // A sequence cut short by the end of the name consumes only its lead byte; the following bytes
  // are read again on their own.
  if (pos + length > bytes.size()) {
    ++pos;
    return kReplacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[pos + i]);
    // Only the lead byte is consumed, so the offending byte is read next as the start of a new
    // sequence.
    if (!isContinuation(byte)) {
      ++pos;
      return kReplacement;
    }
    value = (value << 6) | (byte & 0x3Fu);
  }
  // Rejects overlong forms and out-of-range values. E0 80 80 decodes to 0, below the minimum
  // 0x800. F4 90 80 80 decodes to 0x110000. Surrogates such as ED A0 80 (U+D800) pass.
  if (value < minimum || value > 0x10FFFF) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return value;
}

void appendUtf8(char32_t cp, NativeName& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::wstring toWide(std::string_view nativeName) {
  std::wstring wide;
  wide.reserve(nativeName.size());
  for (std::size_t pos = 0; pos < nativeName.size();) {
    const char32_t cp = nextCodePoint(nativeName, pos);
    if (cp >= 0x10000) {
      // Worked example: U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D, and
      // its low ten bits, 0x200, give DE00.
      wide += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(cp);
    }
  }
  return wide;
}

NativeName fromWide(std::wstring_view wide) {
  NativeName out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // The uint16_t cast keeps each unit in 0 to 0xFFFF whatever the width or sign of wchar_t.
    const char32_t unit = static_cast<std::uint16_t>(wide[i]);
    if (isHighSurrogate(unit) && i + 1 < wide.size() && isLowSurrogate(static_cast<std::uint16_t>(wide[i + 1]))) {
      const char32_t low = static_cast<std::uint16_t>(wide[++i]);
      appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
    } else {
      appendUtf8(unit, out);  // a lone surrogate keeps its own three bytes
    }
  }
  return out;
}

}  // namespace imgorder::files
