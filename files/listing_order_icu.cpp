#include "files/listing_order.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace imgorder::files {
namespace {

// The next code point; an ill-formed sequence reads as U+FFFD.
UChar32 nextCodePoint(std::string_view text, std::int32_t& pos) {
  UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"  // inside ICU's macro
  U8_NEXT(text.data(), pos, static_cast<std::int32_t>(text.size()), cp);
#pragma GCC diagnostic pop
  return cp >= 0 ? cp : UChar32{0xFFFD};
}

UChar32 upper(UChar32 cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 'a' + 'A' : cp;
  return u_toupper(cp);
}

bool wellFormed(std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t pos = 0; pos < length;) {
    UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    U8_NEXT(text.data(), pos, length, cp);
#pragma GCC diagnostic pop
    if (cp < 0) return false;
  }
  return true;
}

// Lexicographic over the code points as `map` gives them; shorter first.
template <typename Map>
int compareCodePoints(std::string_view first, std::string_view second, Map map) {
  std::int32_t i = 0;
  std::int32_t j = 0;
  const auto firstLength = static_cast<std::int32_t>(first.size());
  const auto secondLength = static_cast<std::int32_t>(second.size());
  while (i < firstLength && j < secondLength) {
    const auto a = static_cast<unsigned char>(first[i]);
    const auto b = static_cast<unsigned char>(second[j]);
    UChar32 x = 0;
    UChar32 y = 0;
    if (a < 0x80 && b < 0x80) {  // the common case, without decoding
      x = map(a);
      y = map(b);
      ++i;
      ++j;
    } else {
      x = map(nextCodePoint(first, i));
      y = map(nextCodePoint(second, j));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < firstLength) return 1;
  if (j < secondLength) return -1;
  return 0;
}

void appendUtf8(UChar32 cp, unsigned char* prefix, std::size_t& filled) {
  std::uint8_t bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  for (std::int32_t k = 0; k < length && filled < 16; ++k) prefix[filled++] = bytes[k];
}

}  // namespace

int compareListingNames(std::string_view first, std::string_view second) {
  if (const int byUpper = compareCodePoints(first, second, upper)) return byUpper;
  if (const int byOwn = compareCodePoints(first, second, [](UChar32 cp) { return cp; })) return byOwn;
  const bool firstWell = wellFormed(first);
  const bool secondWell = wellFormed(second);
  if (firstWell != secondWell) return firstWell ? -1 : 1;
  const int byBytes = first.compare(second);
  return (byBytes > 0) - (byBytes < 0);
}

ListingPrefix listingPrefix(std::string_view name) {
  unsigned char bytes[16] = {};
  std::size_t filled = 0;
  const auto length = static_cast<std::int32_t>(name.size());
  for (std::int32_t pos = 0; pos < length && filled < 16;) {
    const auto byte = static_cast<unsigned char>(name[pos]);
    if (byte < 0x80) {
      bytes[filled++] = static_cast<unsigned char>(upper(byte));
      ++pos;
    } else {
      appendUtf8(upper(nextCodePoint(name, pos)), bytes, filled);
    }
  }
  ListingPrefix prefix;
  for (int k = 0; k < 8; ++k) prefix.high = (prefix.high << 8) | bytes[k];
  for (int k = 8; k < 16; ++k) prefix.low = (prefix.low << 8) | bytes[k];
  return prefix;
}

}  // namespace imgorder::files
