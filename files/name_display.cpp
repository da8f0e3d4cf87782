#include "files/name_display.h"

#include <algorithm>
#include <array>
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

// Beyond the BMP, as the two UTF-16 units a Windows name holds.
void appendCodePointEscape(std::uint32_t codePoint, std::string& out) {
  if (codePoint <= 0xFFFF) {
    appendUnitEscape(codePoint, out);
    return;
  }
  const std::uint32_t offset = codePoint - 0x10000;
  appendUnitEscape(0xD800 + (offset >> 10), out);
  appendUnitEscape(0xDC00 + (offset & 0x3FF), out);
}

struct CodePointRange {
  std::uint32_t first;
  std::uint32_t last;
};

// Characters that draw nothing or move the text around them: the format
// characters (general category Cf) and the line and paragraph separators.
// Taken from ICU once, so that the Windows build, which has no ICU, shows
// names alike; a test holds it equal to ICU's.
constexpr std::array<CodePointRange, 21> kInvisible = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool invisible(std::uint32_t codePoint) {
  const auto after =
      std::upper_bound(kInvisible.begin(), kInvisible.end(), codePoint,
                       [](std::uint32_t value, const CodePointRange& range) { return value < range.first; });
  return after != kInvisible.begin() && codePoint <= std::prev(after)->last;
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
  return codePoint == '\\' || codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F) ||
         invisible(codePoint);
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
    } else if ((codePoint >= 0x80 && codePoint <= 0x9F) || invisible(codePoint)) {
      appendCodePointEscape(codePoint, out);
    } else {
      out.append(nativeName, pos, length);
    }
    pos += length;
  }
  return out;
}

std::string isolated(std::string_view shownName) {
  constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8";  // U+2068
  constexpr std::string_view kPopIsolate = "\xE2\x81\xA9";          // U+2069
  std::string out;
  out.reserve(shownName.size() + 6);
  out.append(kFirstStrongIsolate).append(shownName).append(kPopIsolate);
  return out;
}

}  // namespace imgorder::files
