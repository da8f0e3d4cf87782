#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text_table.h"

namespace imgorder {

// The two hidden selections that decide the merge order. Column 2 orders by
// layer number, 1 by name key, anything else not at all; order 0 is
// ascending, anything else descending.
struct SortSelection {
  std::int32_t column = 2;
  std::int32_t order = 1;
};

// Orders the work table by `selection`; rows that compare equal keep the order
// in which they were listed.
void sortWorkTable(TextTable& work, SortSelection selection);

// Compares the sort-column texts of two rows.
std::int32_t compareRows(std::string_view first, std::string_view second, SortSelection selection);

// Leading blanks, an optional sign and decimal digits, read like atoi; full-width
// ASCII forms count as their ASCII characters. Wraps silently past 32 bits.
std::int32_t textToInteger(std::string_view text);

// Whether the locale-aware comparison can be made. Without it textCompare
// falls back to byte order for every pair, consistently; front ends check
// this at start and say so rather than order by bytes unnoticed.
bool textCompareAvailable();

// Locale-aware, case-sensitive comparison of two code page 936 texts.
std::int32_t textCompare(std::string_view first, std::string_view second);

}  // namespace imgorder
