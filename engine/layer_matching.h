#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/layer_key_index.h"
#include "engine/text_table.h"
#include "events/pending_events.h"

namespace imgorder {

// Gives every work-table row the layer number of the last layer-table row
// whose key occurs in its lower-cased name key. Rows no key matches keep their
// layer cell. Calls `processPendingEvents` before each row; returns false when
// it answered Abandon.
bool matchLayers(TextTable& work, const TextTable& layers, const PendingEvents& processPendingEvents = {});
// The same with an index built beforehand, for whoever matches many tables
// against one layer table.
bool matchLayers(TextTable& work, const LayerKeyIndex& index, const PendingEvents& processPendingEvents = {});

// The layer-table row whose key gives `nameKey` its layer under the rules of
// matchLayers; none when no key occurs in it. Searches key by key: it answers
// for one row on demand, so it needs no index.
std::optional<std::int32_t> winningLayerRow(std::string_view nameKey, const TextTable& layers);

}  // namespace imgorder
