#pragma once

// The tables of a pick and the meaning of their columns, and the columns of
// the window's list, which shows the pick.

#include "engine/text_table.h"

namespace imgorder {

namespace display_column {
inline constexpr std::int32_t name = 0;
inline constexpr std::int32_t number = 1;
}  // namespace display_column

namespace work_column {
inline constexpr std::int32_t name = 0;
inline constexpr std::int32_t nameKey = 1;
inline constexpr std::int32_t layer = 2;
}  // namespace work_column

namespace layer_column {
inline constexpr std::int32_t key = 0;
inline constexpr std::int32_t layer = 1;
}  // namespace layer_column

// Column titles are code page 936 texts, as every engine text.
TextTable makeWorkTable();
TextTable makeLayerTable();

}  // namespace imgorder
