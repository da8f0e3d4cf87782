/*
 * Converts names with Windows' own code page calls. toEngineText takes a WTF-8 native name to
 * UTF-16 through toWide, then to code page 936. engineTextToUtf8 reads code page 936 back into
 * UTF-16, then writes UTF-8. nameEncodingProblem only checks that the system has code page 936.
 */
#include <windows.h>

#include <string>

#include "files/name_encoding.h"
#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

constexpr UINT kEngineCodePage = 936;

std::string wideToCodePage(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  // The first call passes a null buffer and size 0, so it only returns the byte count needed; the
  // second call then fills a string of exactly that length.
  const int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

// Uses the same measure-then-fill pattern as wideToCodePage, here counting UTF-16 units rather
// than bytes.
std::wstring codePageToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), size);
  return out;
}

}  // namespace

std::optional<std::string> nameEncodingProblem() {
  if (!IsValidCodePage(kEngineCodePage)) return "Windows lacks code page 936, which names are converted to";
  return std::nullopt;
}

// Characters outside code page 936 become "?" here only: rows keep their
// wide names for showing and deleting.
std::string toEngineText(std::string_view nativeName) { return wideToCodePage(kEngineCodePage, toWide(nativeName)); }

std::string engineTextToUtf8(std::string_view engineText) {
  return wideToCodePage(CP_UTF8, codePageToWide(kEngineCodePage, engineText));
}

}  // namespace imgorder::files
