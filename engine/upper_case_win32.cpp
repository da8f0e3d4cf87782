#include "engine/upper_case.h"

#include <windows.h>

namespace imgorder {

char32_t upperCase(char32_t codePoint) {
  // Windows upper-cases UTF-16 units one by one: characters beyond the BMP
  // and lone surrogates keep their case, as in NTFS's own upper-case table.
  if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return codePoint;
  WCHAR unit = static_cast<WCHAR>(codePoint);
  CharUpperBuffW(&unit, 1);
  return unit;
}

}  // namespace imgorder
