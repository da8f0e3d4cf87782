#include "engine/name_key.h"

#include <array>

#include "engine/text_rules.h"

namespace imgorder {

namespace {

constexpr std::array<std::string_view, 7> kStarRuns = {
    "*******", "******", "*****", "****", "***", "**", "*"};

std::string digitsToStars(std::string_view name) {
  std::string key(name);
  for (char digit = '0'; digit <= '9'; ++digit) key = replaceEvery(key, {&digit, 1}, "*");
  return key;
}

// Collapses the longest star runs present into "_"; false when no star is left.
bool collapsePass(std::string& key) {
  for (std::string_view run : kStarRuns) {
    if (textPosition(key, run) != -1) {
      key = replaceEvery(key, run, "_");
      return true;
    }
  }
  return false;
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
