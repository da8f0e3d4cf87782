#pragma once

// The display list's measures, shared by every front end: pixels at 96 dots
// per inch.

#include <algorithm>
#include <cstdint>

namespace imgorder::ui::layout {

inline constexpr int kNameColumnWidth = 230;
inline constexpr int kNumberColumnWidth = 34;
// The context menu opens this far right of and below the pointer.
inline constexpr int kMenuOffset = 3;

// The longest number the number column shows whole at its own width.
inline constexpr int kNumberColumnDigits = 4;

struct ColumnWidths {
  int name = kNameColumnWidth;
  int number = kNumberColumnWidth;
  friend bool operator==(const ColumnWidths&, const ColumnWidths&) = default;
};

// The columns' widths for a list of `rowCount` rows, from their own widths in
// the window's pixels (`base`) and the width of a digit in the list's font.
// While every number fits, the columns keep their own widths; past that the
// number column grows by a digit per digit of the largest number, and the
// name column gives that up, so the list stays as wide.
constexpr ColumnWidths displayColumnWidths(std::int64_t rowCount, int digitWidth, ColumnWidths base = {}) {
  int digits = 1;
  for (std::int64_t largest = rowCount; largest >= 10; largest /= 10) ++digits;
  const int extra = std::max(0, digits - kNumberColumnDigits) * std::max(0, digitWidth);
  return {base.name - extra, base.number + extra};
}

}  // namespace imgorder::ui::layout
