#pragma once

#include <cstdint>
#include <string_view>

namespace imgorder::files {

// The order in which the original platform's file system lists a folder:
// names compared upper-cased, code point by code point (a name before its own
// extensions); names that differ only in case by their own code points; names
// that tie even so (bytes that are not UTF-8, read as U+FFFD) well-formed
// first, then by their bytes. Negative, 0 or positive.
int compareListingNames(std::string_view first, std::string_view second);

// The first 16 bytes of a name's upper-cased UTF-8, zero-padded, as two
// big-endian numbers: names whose prefixes differ compare as their prefixes,
// so a sort compares whole names only on ties.
struct ListingPrefix {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend auto operator<=>(const ListingPrefix&, const ListingPrefix&) = default;
};
ListingPrefix listingPrefix(std::string_view name);

}  // namespace imgorder::files
