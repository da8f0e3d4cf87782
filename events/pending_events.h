#pragma once

#include <functional>

namespace imgorder {

// What the front end answers when a long loop lets it handle waiting events.
enum class PickProgress { Continue, Abandon };

// Called between pieces of a long loop (each loop chooses how many items make
// a piece) so the front end stays responsive; the front end decides how often
// it really handles events. Answering Abandon stops the loop at once; an empty
// hook never abandons.
using PendingEvents = std::function<PickProgress()>;

inline bool keepGoing(const PendingEvents& processPendingEvents) {
  return !processPendingEvents || processPendingEvents() == PickProgress::Continue;
}

}  // namespace imgorder
