#include "files/name_display.h"

#include <cstdint>

#include "files/native_path.h"

namespace imgorder::files {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendByteEscape(unsigned char byte, std::string& out) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

void appendUnitEscape(std::uint32_t unit, std::string& out) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// Length of the well-formed UTF-8 sequence at `pos`, 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are ill-formed).
std::size_t wellFormedLength(std::string_view bytes, std::size_t pos, std::uint32_t& codePoint) {
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[pos + i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = at(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return length;
}

bool escaped(std::uint32_t codePoint) {
  return codePoint == '\\' || codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

}  // namespace

bool needsEscaping(std::string_view nativeName) {
  for (std::size_t pos = 0; pos < nativeName.size();) {
    const auto byte = static_cast<unsigned char>(nativeName[pos]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {  // most of every name
      ++pos;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = wellFormedLength(nativeName, pos, codePoint);
    if (length == 0 || escaped(codePoint)) return true;
    pos += length;
  }
  return false;
}

std::string displayName(std::string_view nativeName) {
  std::string out;
  out.reserve(nativeName.size());
  for (std::size_t pos = 0; pos < nativeName.size();) {
    std::uint32_t codePoint = 0;
    const std::size_t length = wellFormedLength(nativeName, pos, codePoint);
    if (length == 0) {
      appendByteEscape(static_cast<unsigned char>(nativeName[pos]), out);
      ++pos;
      continue;
    }
    // Where the backslash separates, it is never part of a name.
    if (codePoint == '\\' && kPathSeparator != '\\') {
      out += "\\\\";
    } else if (codePoint == '\t') {
      out += "\\t";
    } else if (codePoint == '\n') {
      out += "\\n";
    } else if (codePoint == '\r') {
      out += "\\r";
    } else if (codePoint < 0x20 || codePoint == 0x7F) {
      appendByteEscape(static_cast<unsigned char>(codePoint), out);
    } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
      appendUnitEscape(codePoint, out);
    } else {
      out.append(nativeName, pos, length);
    }
    pos += length;
  }
  return out;
}

}  // namespace imgorder::files
