#include "engine/layer_matching.h"

#include <algorithm>

#include "engine/tables.h"
#include "engine/text_rules.h"

namespace imgorder {

namespace {

// Where the text has no two-byte character every byte begins a character, so
// a plain substring search finds exactly what textPosition would, much faster.
bool occursIn(std::string_view text, bool singleByteOnly, std::string_view sought) {
  if (!singleByteOnly || sought.empty()) return textPosition(text, sought) != -1;
  return text.find(sought) != std::string_view::npos;
}

bool isSingleByteOnly(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace

bool matchLayers(TextTable& work, const TextTable& layers,
                 const PendingEvents& processPendingEvents) {
  const std::int32_t workRows = work.rowCount();
  for (std::int32_t row = 0; row < workRows; ++row) {
    if (!keepGoing(processPendingEvents)) return false;
    const std::string key = asciiLower(work.cell(row, work_column::nameKey));
    const bool singleByteOnly = isSingleByteOnly(key);
    // The last matching layer row wins, so search from the end and stop at the first hit.
    for (std::int32_t layer = layers.rowCount() - 1; layer >= 0; --layer) {
      if (occursIn(key, singleByteOnly, layers.cell(layer, layer_column::key))) {
        work.setCell(row, work_column::layer, layers.cell(layer, layer_column::layer));
        break;
      }
    }
  }
  return true;
}

}  // namespace imgorder
