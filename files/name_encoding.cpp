#include "files/name_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace imgorder::files {
namespace {

// Opening a converter costs far more than converting one short name, so each
// thread keeps its own (converters are not thread-safe).
class Converters {
 public:
  Converters() : strict_(open(UCNV_TO_U_CALLBACK_STOP)), lenient_(open(UCNV_TO_U_CALLBACK_SUBSTITUTE)) {}
  ~Converters() {
    ucnv_close(strict_);
    ucnv_close(lenient_);
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  UConverter* strict() const { return strict_; }
  UConverter* lenient() const { return lenient_; }

 private:
  static UConverter* open(UConverterToUCallback toUnicodeOnError) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("GB18030", &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("cannot open GB18030 converter: ") + u_errorName(status));
    ucnv_setToUCallBack(converter, toUnicodeOnError, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
      ucnv_close(converter);
      throw std::runtime_error(std::string("cannot set GB18030 callback: ") + u_errorName(status));
    }
    return converter;
  }

  UConverter* strict_;
  UConverter* lenient_;
};

Converters& converters() {
  thread_local Converters instance;
  return instance;
}

// ASCII reads the same in UTF-8 and GB18030; most names are nothing else.
bool isAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

int32_t checkedLength(std::size_t size) {
  // Every output below may be up to four times its input.
  if (size > static_cast<std::size_t>(INT32_MAX / 4)) throw std::length_error("name too long to convert");
  return static_cast<int32_t>(size);
}

// GB18030 bytes -> UTF-16. Returns false when the strict converter meets bytes
// that are not GB18030.
bool gb18030ToUtf16(UConverter* converter, std::string_view text, std::u16string& out) {
  const int32_t length = checkedLength(text.size());
  // Every GB18030 sequence of n bytes gives at most n UTF-16 units.
  out.resize(static_cast<std::size_t>(length) + 1);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.data(), length,
                                        &status);
  if (U_FAILURE(status)) return false;
  out.resize(static_cast<std::size_t>(written));
  return true;
}

std::string utf16ToUtf8(const std::u16string& units) {
  thread_local std::string buffer;
  buffer.resize(units.size() * 3 + 1);
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(buffer.data(), static_cast<int32_t>(buffer.size()), &written, units.data(),
                     static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-16 to UTF-8 failed: ") + u_errorName(status));
  return buffer.substr(0, static_cast<std::size_t>(written));
}

}  // namespace

std::string toEngineText(std::string_view fileSystemName, bool* lossless) {
  if (isAscii(fileSystemName)) {
    if (lossless) *lossless = true;
    return std::string(fileSystemName);
  }
  const int32_t length = checkedLength(fileSystemName.size());
  thread_local std::u16string units;
  // Each UTF-8 byte gives at most one UTF-16 unit, an invalid one included.
  units.resize(static_cast<std::size_t>(length) + 1);
  int32_t unitCount = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &unitCount, fileSystemName.data(), length,
                       0xFFFD, &substitutions, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-8 to UTF-16 failed: ") + u_errorName(status));
  if (lossless) *lossless = substitutions == 0;

  // A BMP character outside GBK takes four bytes for one unit.
  thread_local std::string text;
  text.resize(static_cast<std::size_t>(unitCount) * 4 + 1);
  status = U_ZERO_ERROR;
  const int32_t written = ucnv_fromUChars(converters().strict(), text.data(), static_cast<int32_t>(text.size()),
                                          units.data(), unitCount, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("UTF-16 to GB18030 failed: ") + u_errorName(status));
  return text.substr(0, static_cast<std::size_t>(written));
}

std::optional<std::string> toFileSystemName(std::string_view engineText) {
  if (isAscii(engineText)) return std::string(engineText);
  thread_local std::u16string units;
  if (!gb18030ToUtf16(converters().strict(), engineText, units)) return std::nullopt;
  return utf16ToUtf8(units);
}

std::string toDisplayText(std::string_view engineText) {
  if (isAscii(engineText)) return std::string(engineText);
  thread_local std::u16string units;
  if (!gb18030ToUtf16(converters().lenient(), engineText, units))
    throw std::runtime_error("GB18030 to UTF-16 failed with substitution on");
  return utf16ToUtf8(units);
}

}  // namespace imgorder::files
