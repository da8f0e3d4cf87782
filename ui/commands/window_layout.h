#pragma once

// The display list's measures, shared by every front end: pixels at 96 dots
// per inch.

namespace imgorder::ui::layout {

inline constexpr int kNameColumnWidth = 230;
inline constexpr int kNumberColumnWidth = 34;
// The context menu opens this far right of and below the pointer.
inline constexpr int kMenuOffset = 3;

}  // namespace imgorder::ui::layout
