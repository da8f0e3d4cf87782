#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text_compare.h"

namespace imgorder {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPointer = std::unique_ptr<UCollator, CollatorCloser>;

// Opened once per thread: opening either is far dearer than a comparison.
// Bytes that are no code page 936 character read as a substitute, so every
// text has one reading and the comparison stays a consistent order.
UConverter* codePage936Converter() {
  thread_local std::unique_ptr<UConverter, ConverterCloser> converter = [] {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* opened = ucnv_open("windows-936", &status);
    if (U_SUCCESS(status)) {
      ucnv_setToUCallBack(opened, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    }
    if (U_FAILURE(status)) {
      ucnv_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<UConverter, ConverterCloser>(opened);
  }();
  return converter.get();
}

// The collation locale as POSIX resolves it: LC_ALL, then LC_COLLATE, then
// LANG (ICU's own default follows LC_MESSAGES instead). "C" and "POSIX" are
// ICU's en_US_POSIX; the encoding and modifier mean nothing to a collator.
std::string collationLocale() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name(value);
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    if (language == "C" || language == "POSIX") break;
    return std::string(language);
  }
  return "en_US_POSIX";
}

// Windows' word sort, which the order follows: ASCII punctuation in this
// order, all before the digits (ICU has another order, "_" before "."),
// while hyphens and apostrophes count only between texts that are otherwise
// equal (see compareIgnoredMarks).
constexpr std::u16string_view kWindowsPunctuation = u" !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

bool isIgnoredMark(char16_t unit) { return unit == u'-' || unit == u'\''; }

struct Collation {
  CollatorPointer collator;
  // Outside the C locale, the order is tuned to Windows': each ASCII
  // punctuation mark is collated as the mark that stands at its place in
  // Windows' order within ICU's (a permutation of the same marks, so their
  // place among all other characters stays ICU's). Cheaper than tailoring
  // the rules, which costs Chinese collation some 80 ms at every start.
  bool windowsOrder = false;
  std::array<char16_t, 128> collatedAs{};
};

// The collator of the locale, tertiary strength, so case matters. Chinese
// collation puts Han before Latin; Windows' lstrcmpA keeps the scripts in
// code point order, so the reordering is switched off to agree with it.
Collation openCollation() {
  const std::string locale = collationLocale();
  UErrorCode status = U_ZERO_ERROR;
  Collation collation;
  collation.collator.reset(ucol_open(locale.c_str(), &status));
  if (U_FAILURE(status)) return {};
  ucol_setStrength(collation.collator.get(), UCOL_TERTIARY);
  const std::int32_t noReordering[] = {UCOL_REORDER_CODE_NONE};
  ucol_setReorderCodes(collation.collator.get(), noReordering, 1, &status);
  if (U_FAILURE(status)) return {};
  for (std::size_t unit = 0; unit < collation.collatedAs.size(); ++unit)
    collation.collatedAs[unit] = static_cast<char16_t>(unit);
  if (locale != "en_US_POSIX") {
    std::u16string icuOrder(kWindowsPunctuation);
    std::sort(icuOrder.begin(), icuOrder.end(), [&](char16_t a, char16_t b) {
      return ucol_strcoll(collation.collator.get(), &a, 1, &b, 1) == UCOL_LESS;
    });
    for (std::size_t place = 0; place < kWindowsPunctuation.size(); ++place)
      collation.collatedAs[kWindowsPunctuation[place]] = icuOrder[place];
    collation.windowsOrder = true;
  }
  return collation;
}

const Collation& localeCollation() {
  thread_local const Collation collation = openCollation();
  return collation;
}

// Into `out`, which only ever grows, so that a sort's millions of
// comparisons neither allocate nor clear it; the text converted, or none.
std::optional<std::u16string_view> toUtf16(std::string_view text, std::u16string& out) {
  UConverter* converter = codePage936Converter();
  if (!converter) return std::nullopt;
  if (out.size() < text.size() * 2 + 1) out.resize(text.size() * 2 + 1);
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length = ucnv_toUChars(converter, out.data(), static_cast<std::int32_t>(out.size()), text.data(),
                                            static_cast<std::int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return std::u16string_view(out.data(), static_cast<std::size_t>(length));
}

std::int32_t collate(UCollator* collator, std::u16string_view a, std::u16string_view b) {
  const UCollationResult result = ucol_strcoll(collator, a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                                               static_cast<std::int32_t>(b.size()));
  if (result == UCOL_EQUAL) return 0;
  return result == UCOL_LESS ? -1 : 1;
}

// The text as it is collated in Windows' order: without its hyphens and
// apostrophes, its ASCII punctuation collated as its place there asks.
std::u16string_view asCollated(const Collation& collation, std::u16string_view text, std::u16string& buffer) {
  const auto changed = [&](char16_t unit) {
    return unit < 128 && (isIgnoredMark(unit) || collation.collatedAs[unit] != unit);
  };
  if (std::none_of(text.begin(), text.end(), changed)) return text;
  buffer.clear();
  for (const char16_t unit : text) {
    if (unit >= 128) {
      buffer += unit;
    } else if (!isIgnoredMark(unit)) {
      buffer += collation.collatedAs[unit];
    }
  }
  return buffer;
}

// Between texts equal but for their hyphens and apostrophes, as Windows
// tells them apart: mark by mark, a mark further along first, at one place
// an apostrophe first, and fewer marks first.
std::int32_t compareIgnoredMarks(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && !isIgnoredMark(a[i])) ++i;
    while (j < b.size() && !isIgnoredMark(b[j])) ++j;
    if (i == a.size() || j == b.size()) return (i < a.size()) - (j < b.size());
    if (i != j) return i > j ? -1 : 1;
    if (a[i] != b[j]) return a[i] == u'\'' ? -1 : 1;
    ++i;
    ++j;
  }
}

}  // namespace

bool textCompareAvailable() { return localeCollation().collator && codePage936Converter(); }

std::int32_t textCompare(std::string_view first, std::string_view second) {
  // A sort compares millions of pairs: the buffers are kept, not made anew.
  thread_local std::u16string aBuffer;
  thread_local std::u16string bBuffer;
  thread_local std::u16string aCollated;
  thread_local std::u16string bCollated;
  const Collation& collation = localeCollation();
  const std::optional<std::u16string_view> a = collation.collator ? toUtf16(first, aBuffer) : std::nullopt;
  const std::optional<std::u16string_view> b = a ? toUtf16(second, bBuffer) : std::nullopt;
  if (!b) {
    // Safe: only a collator or converter that could not open gets here, and
    // then for every pair alike, so the order stays total (the lister refuses
    // to start that way: textCompareAvailable).
    const int bytes = first.compare(second);
    return (bytes > 0) - (bytes < 0);
  }
  if (!collation.windowsOrder) return collate(collation.collator.get(), *a, *b);
  const std::int32_t result =
      collate(collation.collator.get(), asCollated(collation, *a, aCollated), asCollated(collation, *b, bCollated));
  return result != 0 ? result : compareIgnoredMarks(*a, *b);
}

}  // namespace imgorder
