#include "engine/text_compare.h"

#include <windows.h>

#include <string>

namespace imgorder {

// Part of every Windows; the user's locale decides the order.
bool textCompareAvailable() { return true; }

std::int32_t textCompare(std::string_view first, std::string_view second) {
  // lstrcmpA wants zero-ended texts; engine texts hold no zero byte.
  const std::string a(first);
  const std::string b(second);
  const int result = lstrcmpA(a.c_str(), b.c_str());
  return (result > 0) - (result < 0);
}

}  // namespace imgorder
