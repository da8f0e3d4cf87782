#include "engine/text_compare.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <memory>
#include <string>

namespace imgorder {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
struct CollatorCloser {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};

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

// The collator of the process's locale, tertiary strength, so case matters.
// Chinese collation puts Han before Latin; Windows' lstrcmpA keeps the
// scripts in code point order, so the reordering is switched off to agree
// with it.
UCollator* localeCollator() {
  thread_local std::unique_ptr<UCollator, CollatorCloser> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CollatorCloser> opened(ucol_open(uloc_getDefault(), &status));
    if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorCloser>();
    ucol_setStrength(opened.get(), UCOL_TERTIARY);
    const std::int32_t noReordering[] = {UCOL_REORDER_CODE_NONE};
    ucol_setReorderCodes(opened.get(), noReordering, 1, &status);
    if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorCloser>();
    return opened;
  }();
  return collator.get();
}

// Into `out`, which only ever grows, so that a sort's millions of
// comparisons neither allocate nor clear it; the length, or -1.
std::int32_t toUtf16(std::string_view text, std::u16string& out) {
  UConverter* converter = codePage936Converter();
  if (!converter) return -1;
  if (out.size() < text.size() * 2 + 1) out.resize(text.size() * 2 + 1);
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length = ucnv_toUChars(converter, out.data(), static_cast<std::int32_t>(out.size()), text.data(),
                                            static_cast<std::int32_t>(text.size()), &status);
  return U_FAILURE(status) ? -1 : length;
}

}  // namespace

bool textCompareAvailable() { return localeCollator() && codePage936Converter(); }

std::int32_t textCompare(std::string_view first, std::string_view second) {
  // A sort compares millions of pairs: the buffers are kept, not made anew.
  thread_local std::u16string a;
  thread_local std::u16string b;
  UCollator* collator = localeCollator();
  const std::int32_t aLength = collator ? toUtf16(first, a) : -1;
  const std::int32_t bLength = aLength >= 0 ? toUtf16(second, b) : -1;
  if (bLength < 0) {
    const int bytes = first.compare(second);
    return (bytes > 0) - (bytes < 0);
  }
  const UCollationResult result = ucol_strcoll(collator, a.data(), aLength, b.data(), bLength);
  if (result == UCOL_EQUAL) return 0;
  return result == UCOL_LESS ? -1 : 1;
}

}  // namespace imgorder
