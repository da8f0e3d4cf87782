#pragma once

#include "engine/pending_events.h"
#include "engine/text_table.h"

namespace imgorder {

// Gives every work-table row the layer number of the last layer-table row
// whose key occurs in its lower-cased name key. Rows no key matches keep their
// layer cell. Calls `processPendingEvents` before each row; returns false when
// it answered Abandon.
bool matchLayers(TextTable& work, const TextTable& layers,
                 const PendingEvents& processPendingEvents = {});

}  // namespace imgorder
