#include "files/folder_listing.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "events/sort_in_pieces.h"
#include "files/listing_order.h"
#include "files/name_encoding.h"

namespace imgorder::files {
namespace {

constexpr std::size_t kCachedBytes = 12;

// An entry as the sort moves it: the first 12 bytes of its listing key
// (zero-padded: no key byte is 0, so a shorter key sorts first) and its
// stored index. The rest of each key lies in one buffer, read only where
// the cached bytes tie.
struct SortItem {
  std::uint64_t high = 0;
  std::uint32_t low = 0;
  std::uint32_t stored = 0;
};

class ListingKeys {
 public:
  // Room for keys as long as the names: most are exactly so. What is not
  // written is never touched.
  explicit ListingKeys(const FolderEntries& entries) {
    tails_.reserve(entries.storedBytes());
    tailStarts_.reserve(entries.storedCount());
  }

  SortItem add(std::string_view name, std::uint32_t stored) {
    key_.clear();
    appendListingKey(name, key_);
    unsigned char cached[kCachedBytes] = {};
    std::memcpy(cached, key_.data(), std::min(key_.size(), kCachedBytes));
    SortItem item;
    for (std::size_t k = 0; k < 8; ++k) item.high = (item.high << 8) | cached[k];
    for (std::size_t k = 8; k < kCachedBytes; ++k) item.low = (item.low << 8) | cached[k];
    item.stored = stored;
    tailStarts_.push_back(tails_.size());
    if (key_.size() > kCachedBytes) tails_.append(key_, kCachedBytes);
    return item;
  }

  // Keys compared past their cached bytes, for items whose cached bytes tie.
  int compareTails(std::uint32_t a, std::uint32_t b) const {
    const std::string_view first = tail(a);
    const std::string_view second = tail(b);
    const int byBytes = first.compare(second);
    return (byBytes > 0) - (byBytes < 0);
  }

 private:
  std::string_view tail(std::uint32_t stored) const {
    const std::size_t start = tailStarts_[stored];
    const std::size_t end = stored + 1 < tailStarts_.size() ? tailStarts_[stored + 1] : tails_.size();
    return std::string_view(tails_).substr(start, end - start);
  }

  std::string key_;
  std::string tails_;
  std::vector<std::size_t> tailStarts_;  // by stored index
};

// The listing order as stored indexes; empty when the front end abandoned it.
std::optional<std::vector<std::uint32_t>> listingOrder(const FolderEntries& entries,
                                                       const PendingEvents& processPendingEvents) {
  // Each name is folded into its key once; the sort then compares bytes.
  const std::size_t count = entries.storedCount();
  ListingKeys keys(entries);
  std::vector<SortItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    items[i] = keys.add(entries.stored(i).name, static_cast<std::uint32_t>(i));
    if ((i & 0x3FF) == 0 && !keepGoing(processPendingEvents)) return std::nullopt;
  }
  const bool sorted = stableSortInPieces(
      items,
      [&](const SortItem& a, const SortItem& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        if (const int byKey = keys.compareTails(a.stored, b.stored)) return byKey < 0;
        return compareListingTies(entries.stored(a.stored).name, entries.stored(b.stored).name) < 0;
      },
      processPendingEvents);
  if (!sorted) return std::nullopt;
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = items[i].stored;
  return order;
}

}  // namespace

bool orderEntries(FolderEntries& entries, const PendingEvents& processPendingEvents) {
  const std::optional<std::vector<std::uint32_t>> order = listingOrder(entries, processPendingEvents);
  if (!order) return false;
  // Stored anew in listing order, so that every later step walks the
  // entries forward in memory; a name gets its engine text here, once the
  // sort no longer needs the room. Room for the names and texts up to twice
  // their names (GB18030 takes four bytes for some two-byte UTF-8
  // characters); what is not written is never touched.
  FolderEntries ordered;
  ordered.reserve(order->size(), 3 * entries.storedBytes(), entries.hasIdentities());
  std::string text;
  // Entries are read far apart: fetched well ahead, the misses overlap.
  constexpr std::size_t kPlaceAhead = 32;
  constexpr std::size_t kBytesAhead = 16;
  for (std::size_t i = 0; i < order->size(); ++i) {
    if (i + kPlaceAhead < order->size()) entries.prefetchPlace((*order)[i + kPlaceAhead]);
    if (i + kBytesAhead < order->size()) entries.prefetchBytes((*order)[i + kBytesAhead]);
    const FolderEntryView entry = entries.stored((*order)[i]);
    const bool ascii = isAscii(entry.name);
    if (!ascii) text = toEngineText(entry.name);
    const std::string_view engineText = ascii ? entry.name : std::string_view(text);
    // Fits: no more entries nor bytes than were stored, bar the texts.
    if (!(entries.hasIdentities() ? ordered.store(entry.name, engineText, entry.identity)
                                  : ordered.store(entry.name, engineText))) {
      return false;
    }
    if ((i & 0x3FF) == 0 && !keepGoing(processPendingEvents)) return false;
  }
  ordered.listStored();
  entries = std::move(ordered);
  return true;
}

}  // namespace imgorder::files
