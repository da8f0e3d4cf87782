#pragma once

#include <cstdint>
#include <string_view>

#include "engine/text_compare.h"
#include "engine/text_table.h"
#include "events/pending_events.h"

namespace imgorder {

// The work-table column that the merge order follows; none keeps the listing order.
enum class SortColumn { none, nameKey, layer };
enum class SortDirection { ascending, descending };

// The two hidden selections that decide the merge order.
struct SortSelection {
  SortColumn column = SortColumn::layer;
  SortDirection direction = SortDirection::descending;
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
