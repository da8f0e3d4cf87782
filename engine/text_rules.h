#pragma once

// Texts are byte strings in code page 936. A byte of 0x80 or above begins a
// two-byte character together with the byte after it; every other byte is a
// character of its own. Searches only match where a character begins.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace imgorder {

// Length in bytes of the character that begins at `pos` (1 or 2, clipped to
// the end of the text). Inline: every walk over a name calls it per byte.
inline std::size_t characterLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  return (static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size()) ? 2 : 1;
}

// 1-based byte position of the first occurrence of `sought`, or -1.
// An empty `sought` is found at 1 in a non-empty text.
std::int32_t textPosition(std::string_view text, std::string_view sought);

// Every non-overlapping occurrence of `sought`, left to right, replaced.
std::string replaceEvery(std::string_view text, std::string_view sought, std::string_view replacement);

// Single-byte A-Z made small; two-byte characters are left whole.
std::string asciiLower(std::string_view text);
// The same into `lowered`, reusing its room.
void asciiLowerInto(std::string_view text, std::string& lowered);

// Pieces between separators. Empty pieces count, except that a separator at
// the very end adds none; an empty text gives no pieces; an empty separator
// gives the whole text.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator);

}  // namespace imgorder
