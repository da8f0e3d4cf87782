#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/layer_key_index.h"
#include "engine/text_table.h"
#include "events/pending_events.h"

namespace imgorder {

// Appends one work-table row per listed name, in listing order, with its name
// key and, as its row tag, its index in `names`; then matches layers. Lets the
// front end handle events before each name and each row; returns false when it
// abandoned the pick.
bool fillWorkTable(TextTable& work, const TextTable& layers, const std::vector<std::string_view>& names,
                   const PendingEvents& processPendingEvents = {});
// The same with the layers' index built beforehand.
bool fillWorkTable(TextTable& work, const LayerKeyIndex& layers, const std::vector<std::string_view>& names,
                   const PendingEvents& processPendingEvents = {});

// The same for `count` names that some other store keeps: the name column
// reads them through `nameAt` (by row tag) instead of holding copies.
bool fillWorkTable(TextTable& work, const TextTable& layers, std::int32_t count, TextTable::TextSource nameAt,
                   const PendingEvents& processPendingEvents = {});

}  // namespace imgorder
