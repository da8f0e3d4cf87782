/*
 * Searches, replaces, lower-cases and splits code page 936 byte texts, each stepping through the
 * text with characterLength so that a match is tried only where a character begins. Each returns a
 * new string except asciiLowerInto, which writes into the caller's buffer.
 */
#include "engine/text_rules.h"

namespace imgorder {

namespace {

bool soughtBeginsAt(std::string_view text, std::size_t pos, std::string_view sought) {
  // Callers keep at least sought.size() bytes after pos, so the compared span is never clipped
  // short.
  return text.compare(pos, sought.size(), sought) == 0;
}

}  // namespace

std::int32_t textPosition(std::string_view text, std::string_view sought) {
  if (sought.empty()) return text.empty() ? -1 : 1;
  // pos never passes text.size(), because characterLength clips at the end, so the subtraction
  // cannot wrap. For example, with text "a", 0xB0, 0xA1, "b" and sought 0xA1, "b", positions 0, 1
  // and 3 are tried: the match at byte 2 lies inside a character and is never tried, so the result
  // is -1.
  for (std::size_t pos = 0; text.size() - pos >= sought.size(); pos += characterLength(text, pos)) {
    if (soughtBeginsAt(text, pos, sought)) return static_cast<std::int32_t>(pos + 1);
  }
  return -1;
}

std::string replaceEvery(std::string_view text, std::string_view sought, std::string_view replacement) {
  if (text.empty() || sought.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (text.size() - pos >= sought.size()) {
    if (soughtBeginsAt(text, pos, sought)) {
      result += replacement;
      pos += sought.size();
    } else {
      const std::size_t length = characterLength(text, pos);
      result += text.substr(pos, length);
      pos += length;
    }
  }
  // The tail that is too short to hold sought, possibly empty.
  result += text.substr(pos);
  return result;
}

std::string asciiLower(std::string_view text) {
  std::string result;
  asciiLowerInto(text, result);
  return result;
}

void asciiLowerInto(std::string_view text, std::string& lowered) {
  lowered.assign(text);
  for (std::size_t pos = 0; pos < lowered.size(); pos += characterLength(lowered, pos)) {
    char& byte = lowered[pos];
    // Only bytes that begin a character are tested, so the second byte of a two-byte character is
    // never changed, even when it lies in A-Z.
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + ('a' - 'A'));
  }
}

std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t pieceStart = 0;
  std::size_t pos = 0;
  while (text.size() - pos >= separator.size()) {
    if (soughtBeginsAt(text, pos, separator)) {
      pieces.emplace_back(text.substr(pieceStart, pos - pieceStart));
      pos += separator.size();
      pieceStart = pos;
    } else {
      pos += characterLength(text, pos);
    }
  }
  // For "a,b," split at ",", pieceStart ends at text.size(), so the pieces are only "a" and "b".
  // For ",a" they are "" and "a".
  if (pieceStart < text.size()) pieces.emplace_back(text.substr(pieceStart));
  return pieces;
}

}  // namespace imgorder
