#include "files/listing_order.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace imgorder::files {
namespace {

// The next code point; an ill-formed sequence reads as U+FFFD.
UChar32 nextCodePoint(std::string_view text, std::int32_t& pos, bool& wellFormed) {
  UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"  // inside ICU's macro
  U8_NEXT(text.data(), pos, static_cast<std::int32_t>(text.size()), cp);
#pragma GCC diagnostic pop
  if (cp >= 0) return cp;
  wellFormed = false;
  return 0xFFFD;
}

// Upper case as a table of UTF-16 units gives it: a surrogate is its own.
UChar32 upperUnit(UChar32 cp) {
  if (cp > 0xFFFF) return cp;
  const UChar32 upper = u_toupper(cp);
  return upper <= 0xFFFF ? upper : cp;
}

// UTF-8 orders as code points do; UTF-16 puts U+10000.. (surrogates,
// 0xD800..0xDFFF) below U+E000..U+FFFF. Moving the lead bytes of the latter
// (0xEE, 0xEF) above those of the former (0xF0..0xF4) gives UTF-16's order.
void appendKeyUnit(UChar32 cp, std::string& key) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  if (length == 4) {
    bytes[0] = static_cast<char>(static_cast<unsigned char>(bytes[0]) - 2);  // 0xEE..0xF2
  } else if (length == 3 && cp >= 0xE000) {
    bytes[0] = static_cast<char>(static_cast<unsigned char>(bytes[0]) + 5);  // 0xF3, 0xF4
  }
  key.append(bytes, static_cast<std::size_t>(length));
}

// The key of the name's own units (no case folding); whether it is UTF-8.
bool appendOwnKey(std::string_view name, std::string& key) {
  bool wellFormed = true;
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(name.size());) {
    appendKeyUnit(nextCodePoint(name, pos, wellFormed), key);
  }
  return wellFormed;
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

void appendListingKey(std::string_view name, std::string& key) {
  bool wellFormed = true;
  const auto length = static_cast<std::int32_t>(name.size());
  for (std::int32_t pos = 0; pos < length;) {
    const auto byte = static_cast<unsigned char>(name[static_cast<std::size_t>(pos)]);
    if (byte < 0x80) {
      key += static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
      ++pos;
    } else {
      appendKeyUnit(upperUnit(nextCodePoint(name, pos, wellFormed)), key);
    }
  }
}

int compareListingTies(std::string_view first, std::string_view second) {
  std::string firstKey;
  std::string secondKey;
  const bool firstWell = appendOwnKey(first, firstKey);
  const bool secondWell = appendOwnKey(second, secondKey);
  if (const int byOwn = sign(firstKey.compare(secondKey))) return byOwn;
  if (firstWell != secondWell) return firstWell ? -1 : 1;
  return sign(first.compare(second));
}

int compareListingNames(std::string_view first, std::string_view second) {
  std::string firstKey;
  std::string secondKey;
  appendListingKey(first, firstKey);
  appendListingKey(second, secondKey);
  if (const int byKey = sign(firstKey.compare(secondKey))) return byKey;
  return compareListingTies(first, second);
}

}  // namespace imgorder::files
