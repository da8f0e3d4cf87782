#pragma once

#include <functional>

namespace imgorder {

// What the front end answers when a long loop lets it handle waiting events.
enum class PickProgress { Continue, Abandon };

// Called between the items of a long loop (once per listed file, once per
// work-table row) so the front end stays responsive. Answering Abandon stops
// the loop at once; an empty hook never abandons.
using PendingEvents = std::function<PickProgress()>;

inline bool keepGoing(const PendingEvents& processPendingEvents) {
  return !processPendingEvents || processPendingEvents() == PickProgress::Continue;
}

}  // namespace imgorder
