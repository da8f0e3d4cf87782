#include "engine/name_key.h"

#include <algorithm>
#include <limits>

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
  std::string key;
  writeFullNameKey(name, key);
  return key;
}

// Runs never merge: a pass turns a run of r stars into r / L "_" followed by
// r % L stars, and the pass length L (the longest run, at most seven) falls
// from pass to pass. So each run ends as as many "_" as the quotients of the
// pass lengths sum to, and only the run lengths decide the pass lengths.
void writeFullNameKey(std::string_view name, std::string& key) {
  constexpr std::size_t kMaxRuns = 128;
  std::uint32_t runs[kMaxRuns];       // star run lengths, then what is left of them
  std::uint32_t bars[kMaxRuns] = {};  // the "_" each run becomes
  std::size_t runCount = 0;
  std::uint32_t longest = 0;
  auto isStar = [&](std::size_t pos, std::size_t length) {
    return length == 1 && ((name[pos] >= '0' && name[pos] <= '9') || name[pos] == '*');
  };
  for (std::size_t pos = 0, run = 0; pos <= name.size();) {
    const std::size_t length = pos < name.size() ? characterLength(name, pos) : 1;
    if (pos < name.size() && isStar(pos, length)) {
      ++run;
    } else if (run > 0) {
      if (runCount == kMaxRuns) {
        key = deriveNameKey(name, std::numeric_limits<std::int32_t>::max());
        return;
      }
      runs[runCount++] = static_cast<std::uint32_t>(run);
      longest = std::max(longest, static_cast<std::uint32_t>(run));
      run = 0;
    }
    pos += length;
  }
  while (longest > 0) {
    const std::uint32_t pass = std::min(longest, static_cast<std::uint32_t>(kLongestRun));
    longest = 0;
    for (std::size_t i = 0; i < runCount; ++i) {
      if (runs[i] >= pass) {
        bars[i] += runs[i] / pass;
        runs[i] %= pass;
      }
      longest = std::max(longest, runs[i]);
    }
  }

  key.clear();
  std::size_t run = 0;
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t length = characterLength(name, pos);
    if (isStar(pos, length)) {
      std::size_t end = pos + 1;
      while (end < name.size() && isStar(end, characterLength(name, end))) ++end;
      key.append(bars[run++], '_');
      pos = end;
    } else {
      key.append(name.substr(pos, length));
      pos += length;
    }
  }
}

}  // namespace imgorder
