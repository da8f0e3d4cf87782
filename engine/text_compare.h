#pragma once

#include <cstdint>
#include <string_view>

namespace imgorder {

// Whether the locale-aware comparison can be made. Without it textCompare
// falls back to byte order for every pair, consistently; front ends check
// this at start and say so rather than order by bytes unnoticed.
bool textCompareAvailable();

// Locale-aware, case-sensitive comparison of two code page 936 texts: -1, 0
// or 1. Windows' own lstrcmpA where there is one; elsewhere ICU, tuned to
// agree with it.
std::int32_t textCompare(std::string_view first, std::string_view second);

}  // namespace imgorder
