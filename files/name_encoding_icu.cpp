#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>
#include <string>

#include "files/name_encoding.h"

namespace imgorder::files {
namespace {

// A character code page 936 lacks gets GB18030's four-byte form, written by
// the converter passed as context. GB18030 gives 81 such characters (U+01F9,
// U+1E3F, CJK radicals ...) two-byte codes that code page 936 spends on
// private-use characters: written so, the text would read back as another
// character, so they get Windows' "?" instead.
void gb18030Fallback(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits, int32_t length,
                     UChar32 /*codePoint*/, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close, clone: nothing to write
  auto* gb18030 = static_cast<UConverter*>(const_cast<void*>(context));
  char bytes[16];
  UErrorCode inner = U_ZERO_ERROR;
  const int32_t written = ucnv_fromUChars(gb18030, bytes, sizeof bytes, codeUnits, length, &inner);
  *status = U_ZERO_ERROR;
  if (U_FAILURE(inner) || written != 4) {
    // Safe: an engine text only keys and orders a row; the row shows and
    // deletes through its exact native name.
    ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
  } else {
    ucnv_cbFromUWriteBytes(args, bytes, written, 0, status);
  }
}

// Opening a converter costs far more than converting one short name, so each
// thread keeps its own (converters are not thread-safe).
class Converters {
 public:
  Converters() {
    UErrorCode status = U_ZERO_ERROR;
    gb18030_ = ucnv_open("GB18030", &status);
    codePage936_ = ucnv_open("windows-936", &status);
    if (U_SUCCESS(status)) {
      ucnv_setFromUCallBack(codePage936_, gb18030Fallback, gb18030_, nullptr, nullptr, &status);
      ucnv_setToUCallBack(codePage936_, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
      ucnv_setToUCallBack(gb18030_, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    }
    status_ = status;
  }
  ~Converters() {
    ucnv_close(codePage936_);
    ucnv_close(gb18030_);
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  bool ready() const { return U_SUCCESS(status_); }
  UErrorCode status() const { return status_; }
  UConverter* codePage936() const { return codePage936_; }
  UConverter* gb18030() const { return gb18030_; }

 private:
  UConverter* codePage936_ = nullptr;
  UConverter* gb18030_ = nullptr;
  UErrorCode status_ = U_ZERO_ERROR;
};

Converters& converters() {
  thread_local Converters instance;
  return instance;
}

// Names are short; anything ICU's 32-bit lengths cannot hold is cut, never
// wrapped.
int32_t clampedLength(std::size_t size) { return static_cast<int32_t>(std::min<std::size_t>(size, INT32_MAX / 4)); }

// Code page 936's two-byte characters begin at 0x81 to 0xFE; 0x80 is the
// euro sign on its own, so whatever follows it begins a character.
bool isLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Whether four bytes at `pos` form one of GB18030's four-byte characters.
bool isFourByteForm(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  return pos + 4 <= text.size() && byte(0) >= 0x81 && byte(0) <= 0xFE && byte(1) >= 0x30 && byte(1) <= 0x39 &&
         byte(2) >= 0x81 && byte(2) <= 0xFE && byte(3) >= 0x30 && byte(3) <= 0x39;
}

void appendDecoded(UConverter* converter, std::string_view bytes, std::string& out) {
  if (bytes.empty()) return;
  const int32_t length = clampedLength(bytes.size());
  std::u16string units(static_cast<std::size_t>(length) + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t unitCount =
      ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(), length, &status);
  if (U_FAILURE(status)) {
    out += "\xEF\xBF\xBD";
    return;
  }
  std::string utf8(static_cast<std::size_t>(unitCount) * 3 + 1, '\0');
  int32_t written = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &written, units.data(), unitCount, 0xFFFD, nullptr,
                     &status);
  if (U_SUCCESS(status)) out.append(utf8.data(), static_cast<std::size_t>(written));
}

}  // namespace

std::optional<std::string> nameEncodingProblem() {
  const Converters& c = converters();
  if (c.ready()) return std::nullopt;
  return std::string("cannot open the code page 936 converters: ") + u_errorName(c.status());
}

std::string toEngineText(std::string_view nativeName) {
  if (isAscii(nativeName)) return std::string(nativeName);
  const Converters& c = converters();
  const int32_t length = clampedLength(nativeName.size());
  // Each UTF-8 byte gives at most one UTF-16 unit, an invalid one included.
  std::u16string units(static_cast<std::size_t>(length) + 1, u'\0');
  int32_t unitCount = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &unitCount, nativeName.data(), length, 0xFFFD,
                       nullptr, &status);
  // Safe for the same reason as the '?' above; and the programs refuse to start
  // without the converters (nameEncodingProblem), so this is a last resort.
  if (U_FAILURE(status) || !c.ready()) return std::string(static_cast<std::size_t>(length), '?');
  // A character outside code page 936 takes four bytes for one unit.
  std::string text(static_cast<std::size_t>(unitCount) * 4 + 1, '\0');
  status = U_ZERO_ERROR;
  const int32_t written = ucnv_fromUChars(c.codePage936(), text.data(), static_cast<int32_t>(text.size()), units.data(),
                                          unitCount, &status);
  if (U_FAILURE(status)) return std::string(static_cast<std::size_t>(unitCount), '?');
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::string engineTextToUtf8(std::string_view engineText) {
  if (isAscii(engineText)) return std::string(engineText);
  const Converters& c = converters();
  // Safe: a derived text only for showing, and the programs refuse to start
  // without the converters.
  if (!c.ready()) return std::string(engineText.size(), '?');
  // Runs of code page 936 characters, broken by the four-byte forms.
  std::string out;
  std::size_t runStart = 0;
  std::size_t pos = 0;
  while (pos < engineText.size()) {
    if (isFourByteForm(engineText, pos)) {
      appendDecoded(c.codePage936(), engineText.substr(runStart, pos - runStart), out);
      appendDecoded(c.gb18030(), engineText.substr(pos, 4), out);
      pos += 4;
      runStart = pos;
    } else {
      pos += isLeadByte(static_cast<unsigned char>(engineText[pos])) ? 2 : 1;
    }
  }
  appendDecoded(c.codePage936(), engineText.substr(runStart), out);
  return out;
}

}  // namespace imgorder::files
