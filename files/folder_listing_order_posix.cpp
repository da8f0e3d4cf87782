#include "files/folder_listing.h"

#include "events/sort_in_pieces.h"
#include "files/listing_order.h"

namespace imgorder::files {

bool orderEntries(FolderEntries& entries, const PendingEvents& processPendingEvents) {
  // Cached prefixes keep the sort in one array; the names themselves, far
  // apart in memory, are read only where two prefixes tie.
  struct Key {
    ListingPrefix prefix;
    std::uint32_t stored;
  };
  std::vector<Key> keys(entries.storedCount());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = {listingPrefix(entries.stored(i).name), static_cast<std::uint32_t>(i)};
    if ((i & 0x3FF) == 0 && !keepGoing(processPendingEvents)) return false;
  }
  const bool sorted = stableSortInPieces(
      keys,
      [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return compareListingNames(entries.stored(a.stored).name, entries.stored(b.stored).name) < 0;
      },
      processPendingEvents);
  if (!sorted) return false;
  std::vector<std::uint32_t> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].stored;
  entries.setOrder(std::move(order));
  return true;
}

}  // namespace imgorder::files
