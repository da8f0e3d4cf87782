/*
 * Upper-cases one code point through ICU's simple case mapping, returning values beyond 0x10FFFF
 * unchanged.
 */
#include "engine/upper_case.h"

#include <unicode/uchar.h>

namespace imgorder {

char32_t upperCase(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return codePoint;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

}  // namespace imgorder
