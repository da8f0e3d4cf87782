/*
 * Gives layer numbers to work-table rows: matchLayers uses the key trie for whole tables, while
 * winningLayerRow repeats the search for a single name key.
 */
#include "engine/layer_matching.h"

#include <string>

#include "engine/tables.h"
#include "engine/text_rules.h"

namespace imgorder {

bool matchLayers(TextTable& work, const TextTable& layers, const PendingEvents& processPendingEvents) {
  // The index is built anew on every call, so callers matching several tables should build one and
  // pass it to the other overload.
  return matchLayers(work, LayerKeyIndex(layers), processPendingEvents);
}

bool matchLayers(TextTable& work, const LayerKeyIndex& index, const PendingEvents& processPendingEvents) {
  const TextTable& layers = index.layers();
  const std::int32_t workRows = work.rowCount();
  std::string lowered;  // reused: one buffer for the whole table
  for (std::int32_t row = 0; row < workRows; ++row) {
    // Rows already visited keep their new layers when this returns false.
    if (!keepGoing(processPendingEvents)) return false;
    asciiLowerInto(work.cell(row, work_column::nameKey), lowered);
    const std::int32_t layer = index.lastMatchingRow(lowered);
    if (layer != -1) work.setCell(row, work_column::layer, layers.cell(layer, layer_column::layer));
  }
  return true;
}

std::optional<std::int32_t> winningLayerRow(std::string_view nameKey, const TextTable& layers) {
  const std::string lowered = asciiLower(nameKey);
  // Scanning from the last row down returns the first hit, which is the last matching row, the
  // same row lastMatchingRow reports.
  for (std::int32_t row = layers.rowCount() - 1; row >= 0; --row) {
    if (textPosition(lowered, layers.cell(row, layer_column::key)) != -1) return row;
  }
  return std::nullopt;
}

}  // namespace imgorder
