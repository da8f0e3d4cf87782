#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace imgorder::files {

// The order in which the original platform's file system lists a folder:
// names compared upper-cased, UTF-16 unit by unit (a name before its own
// extensions; a character outside the BMP is a surrogate pair, below U+E000,
// and not case-mapped); names that differ only in case by their own units;
// names that tie even so (bytes that are not UTF-8, read as U+FFFD)
// well-formed first, then by their bytes. Negative, 0 or positive.
//
// A sort folds each name once into its listing key, compares the keys as
// bytes and only names whose keys tie with compareListingTies; this does
// both for one pair.
int compareListingNames(std::string_view first, std::string_view second);

// Appends the name's listing key: bytes that compare (byte by byte, shorter
// first) as its upper-cased UTF-16 units do. Each unit is written as UTF-8,
// with the lead bytes of U+E000..U+FFFF moved above those of the
// surrogate pairs; no key byte is 0.
void appendListingKey(std::string_view name, std::string& key);

// The order of two names whose listing keys are equal.
int compareListingTies(std::string_view first, std::string_view second);

}  // namespace imgorder::files
