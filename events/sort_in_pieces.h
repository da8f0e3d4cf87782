#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "events/pending_events.h"

namespace imgorder {

// A stable merge sort that lets the front end handle its events between
// pieces of work, so that sorting a million rows never holds the window for
// long. Returns false when the hook abandoned it: the items are then left
// unspecified (some moved from), for the caller to throw away.
template <typename T, typename Less>
bool stableSortInPieces(std::vector<T>& items, Less less, const PendingEvents& processPendingEvents) {
  constexpr std::size_t kRun = 32;
  constexpr std::size_t kPiece = std::size_t{1} << 14;  // items handled between two calls of the hook
  const std::size_t count = items.size();
  std::size_t sinceEvents = 0;
  auto handled = [&](std::size_t done) {
    sinceEvents += done;
    if (sinceEvents < kPiece) return true;
    sinceEvents = 0;
    return keepGoing(processPendingEvents);
  };

  for (std::size_t start = 0; start < count; start += kRun) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(count, start + kRun));
    for (auto next = first + 1; next < last; ++next) {
      T value = std::move(*next);
      auto hole = next;
      for (; hole > first && less(value, *(hole - 1)); --hole) *hole = std::move(*(hole - 1));
      *hole = std::move(value);
    }
    if (!handled(static_cast<std::size_t>(last - first))) return false;
  }
  if (count <= kRun) return true;

  std::vector<T> buffer(count);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = kRun; width < count; width *= 2) {
    for (std::size_t left = 0; left < count; left += 2 * width) {
      // By hand rather than std::merge: the last merges hold every item, and
      // events must run inside them too.
      const std::size_t middle = std::min(count, left + width);
      const std::size_t right = std::min(count, left + 2 * width);
      std::size_t a = left;
      std::size_t b = middle;
      std::size_t out = left;
      while (out < right) {
        const std::size_t start = out;
        const std::size_t end = std::min(right, out + kPiece);
        for (; out < end; ++out) {
          const bool takeSecond = a == middle || (b < right && less((*from)[b], (*from)[a]));
          (*to)[out] = std::move(takeSecond ? (*from)[b++] : (*from)[a++]);
        }
        if (!handled(out - start)) return false;
      }
    }
    std::swap(from, to);
  }
  if (from != &items) items.swap(buffer);
  return true;
}

}  // namespace imgorder
