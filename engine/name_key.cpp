#include "engine/name_key.h"

#include <algorithm>

#include "engine/text_rules.h"

namespace imgorder {

namespace {

constexpr std::size_t kLongestRun = 7;

// Only single-byte digits count: a digit byte after a lead byte belongs to a
// two-byte character.
std::string digitsToStars(std::string_view name) {
  std::string key(name);
  for (std::size_t pos = 0; pos < key.size(); pos += characterLength(key, pos)) {
    if (key[pos] >= '0' && key[pos] <= '9') key[pos] = '*';
  }
  return key;
}

// The longest run of star characters, up to kLongestRun: the run a pass collapses.
std::size_t longestStarRun(std::string_view key) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t pos = 0; pos < key.size() && longest < kLongestRun;) {
    const std::size_t length = characterLength(key, pos);
    run = (length == 1 && key[pos] == '*') ? run + 1 : 0;
    longest = std::max(longest, run);
    pos += length;
  }
  return std::min(longest, kLongestRun);
}

// Collapses every run of the longest length present into "_"; false when no
// star is left.
bool collapsePass(std::string& key) {
  const std::size_t run = longestStarRun(key);
  if (run == 0) return false;
  key = replaceEvery(key, std::string(run, '*'), "_");
  return true;
}

}  // namespace

std::string deriveNameKey(std::string_view name, std::int32_t passCount) {
  std::string key = digitsToStars(name);
  for (std::int32_t pass = 0; pass < passCount && collapsePass(key); ++pass) {
  }
  return key;
}

std::string deriveFullNameKey(std::string_view name) {
  std::string key = digitsToStars(name);
  while (collapsePass(key)) {
  }
  return key;
}

}  // namespace imgorder
