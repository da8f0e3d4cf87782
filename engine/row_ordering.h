#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text_compare.h"
#include "engine/text_table.h"
#include "events/pending_events.h"

namespace imgorder {

// The two hidden selections that decide the merge order. Column 2 orders by
// layer number, 1 by name key, anything else not at all; order 0 is
// ascending, anything else descending.
struct SortSelection {
  std::int32_t column = 2;
  std::int32_t order = 1;
};

// Orders the work table by `selection`; rows that compare equal keep the order
// in which they were listed. Lets the front end handle events between pieces
// of the sort; false, with the rows as they were, when it abandoned it.
bool sortWorkTable(TextTable& work, SortSelection selection, const PendingEvents& processPendingEvents = {});

// Compares the sort-column texts of two rows.
std::int32_t compareRows(std::string_view first, std::string_view second, SortSelection selection);

// Leading blanks, an optional sign and decimal digits, read like atoi; full-width
// ASCII forms count as their ASCII characters. Wraps silently past 32 bits.
std::int32_t textToInteger(std::string_view text);

}  // namespace imgorder
