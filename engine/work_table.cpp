#include "engine/work_table.h"

#include "engine/layer_matching.h"
#include "engine/name_key.h"
#include "engine/tables.h"

namespace imgorder {

bool fillWorkTable(TextTable& work, const TextTable& layers, const std::vector<std::string>& names,
                   const PendingEvents& processPendingEvents) {
  for (const std::string& name : names) {
    if (!keepGoing(processPendingEvents)) return false;
    const std::int32_t row = work.appendRow();
    work.setCell(row, work_column::name, name);
    work.setCell(row, work_column::nameKey, deriveFullNameKey(name));
  }
  return work.rowCount() == 0 || matchLayers(work, layers, processPendingEvents);
}

}  // namespace imgorder
