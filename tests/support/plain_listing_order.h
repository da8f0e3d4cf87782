#pragma once

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <string>
#include <string_view>
#include <tuple>

namespace imgorder::testing {

// The listing order written plainly, for the fast one to be checked against:
// each name as ICU's UTF-16 (bad bytes read as U+FFFD), upper-cased unit by
// unit, then its own units, then well-formed first, then its bytes.
struct PlainListingKey {
  std::u16string upper;
  std::u16string own;
  bool illFormed = false;
  std::string bytes;
  friend bool operator<(const PlainListingKey& a, const PlainListingKey& b) {
    return std::tie(a.upper, a.own, a.illFormed, a.bytes) < std::tie(b.upper, b.own, b.illFormed, b.bytes);
  }
  friend bool operator==(const PlainListingKey&, const PlainListingKey&) = default;
};

inline PlainListingKey plainListingKey(std::string_view name) {
  PlainListingKey key;
  key.bytes = name;
  key.own.resize(name.size());
  std::int32_t length = 0;
  std::int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(key.own.data(), static_cast<std::int32_t>(key.own.size()), &length, name.data(),
                       static_cast<std::int32_t>(name.size()), 0xFFFD, &substitutions, &status);
  key.own.resize(static_cast<std::size_t>(length));
  key.illFormed = substitutions > 0;
  for (const char16_t unit : key.own) {
    const UChar32 upper = U16_IS_SURROGATE(unit) ? unit : u_toupper(unit);
    key.upper += upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
  }
  return key;
}

inline int plainCompareListingNames(std::string_view a, std::string_view b) {
  const PlainListingKey first = plainListingKey(a);
  const PlainListingKey second = plainListingKey(b);
  return first < second ? -1 : second < first ? 1 : 0;
}

inline bool plainListingLess(std::string_view a, std::string_view b) { return plainCompareListingNames(a, b) < 0; }

}  // namespace imgorder::testing
