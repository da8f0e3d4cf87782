#include "engine/work_table.h"

#include "engine/layer_matching.h"
#include "engine/name_key.h"
#include "engine/tables.h"

namespace imgorder {

bool fillWorkTable(TextTable& work, const TextTable& layers, const std::vector<std::string_view>& names,
                   const PendingEvents& processPendingEvents) {
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (!keepGoing(processPendingEvents)) return false;
    const std::string_view name = names[index];
    const std::int32_t row = work.appendRow();
    work.setCell(row, work_column::name, name);
    work.setRowTag(row, static_cast<std::int32_t>(index));
    work.setCell(row, work_column::nameKey, deriveFullNameKey(name));
  }
  return work.rowCount() == 0 || matchLayers(work, layers, processPendingEvents);
}

}  // namespace imgorder
