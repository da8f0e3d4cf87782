#pragma once

#include <string>
#include <string_view>

namespace imgorder::files {

// A native name as one line of valid UTF-8 that tells every two names apart:
// "\\" for a backslash (not on Windows, where it only separates), "\t",
// "\n", "\r", "\xHH" for every other C0 control, DEL and each byte that is
// not part of valid UTF-8, "\uHHHH" for the C1 controls U+0080 to U+009F,
// the format characters (general category Cf: zero-width characters,
// direction marks, overrides and isolates, ...) and the line and paragraph
// separators U+2028 and U+2029; beyond U+FFFF as two UTF-16 units.
// Everything else is kept as it is.
std::string displayName(std::string_view nativeName);

// Whether displayName changes the name at all; most names show as they are.
bool needsEscaping(std::string_view nativeName);

// A shown name set inside a sentence: isolated (U+2068 ... U+2069), so that
// right-to-left letters in it cannot reorder the words around it.
std::string isolated(std::string_view shownName);

}  // namespace imgorder::files
