/*
 * Fills a work table from a folder's names. Each name gets one row with its index as the row tag
 * and its name key, and optionally a copy of the name. Layer matching then runs only when there
 * are rows. Two entry points copy names from a vector, one of them building the layer index first.
 * The third reads names through a text source that is set on the name column before any row is
 * appended.
 */
#include "engine/work_table.h"

#include <string>

#include "engine/layer_matching.h"
#include "engine/name_key.h"
#include "engine/tables.h"

namespace imgorder {

namespace {

template <typename NameAt>
bool appendRows(TextTable& work, std::int32_t count, NameAt nameAt, bool copyNames,
                const PendingEvents& processPendingEvents) {
  std::string key;  // reused: one buffer for the whole folder
  for (std::int32_t index = 0; index < count; ++index) {
    // Checked before each name: an abandoned pick returns false and leaves the rows appended so
    // far in the table.
    if (!keepGoing(processPendingEvents)) return false;
    const std::string_view name = nameAt(index);
    const std::int32_t row = work.appendRow();
    if (copyNames) work.setCell(row, work_column::name, name);
    work.setRowTag(row, index);
    writeFullNameKey(name, key);
    work.setCell(row, work_column::nameKey, key);
  }
  return true;
}

}  // namespace

bool fillWorkTable(TextTable& work, const TextTable& layers, const std::vector<std::string_view>& names,
                   const PendingEvents& processPendingEvents) {
  // Builds the layer index from the layer table and goes on as the overload below.
  return fillWorkTable(work, LayerKeyIndex(layers), names, processPendingEvents);
}

bool fillWorkTable(TextTable& work, const LayerKeyIndex& layers, const std::vector<std::string_view>& names,
                   const PendingEvents& processPendingEvents) {
  const auto count = static_cast<std::int32_t>(names.size());
  // Layers are matched only after every row was appended without abandonment, because && stops at
  // the first false.
  return appendRows(
             work, count, [&](std::int32_t i) { return names[static_cast<std::size_t>(i)]; }, true,
             processPendingEvents) &&
         (work.rowCount() == 0 || matchLayers(work, layers, processPendingEvents));
}

bool fillWorkTable(TextTable& work, const TextTable& layers, std::int32_t count, TextTable::TextSource nameAt,
                   const PendingEvents& processPendingEvents) {
  // Set before any row is appended, so the name cells, which are never set here, read through
  // nameAt by the tag that appendRows gives each row.
  work.setColumnSource(work_column::name, nameAt);
  return appendRows(work, count, nameAt, false, processPendingEvents) &&
         (work.rowCount() == 0 || matchLayers(work, layers, processPendingEvents));
}

}  // namespace imgorder
