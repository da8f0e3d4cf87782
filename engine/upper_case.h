#pragma once

namespace imgorder {

// The simple (one to one) upper-case form of a code point, as the platform's
// text services give it.
char32_t upperCase(char32_t codePoint);

}  // namespace imgorder
