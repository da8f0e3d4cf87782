// Name keys and layer matching on any names: the single-scan collapse passes
// against the rules as written (seven star runs tried longest first), the
// layer trie against a plain search of every layer row in table order.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layer_table.h"
#include "engine/name_key.h"
#include "engine/tables.h"
#include "engine/text_rules.h"
#include "engine/work_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace imgorder;

// Where characters begin: a byte of 0x80 or above takes the next one with it.
std::vector<bool> characterStarts(std::string_view text) {
  std::vector<bool> starts(text.size(), false);
  for (std::size_t pos = 0; pos < text.size();) {
    starts[pos] = true;
    pos += (static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size()) ? 2 : 1;
  }
  return starts;
}

std::string plainNameKey(std::string_view name, std::int64_t passCount) {
  std::string key(name);
  const std::vector<bool> starts = characterStarts(name);
  for (std::size_t pos = 0; pos < key.size(); ++pos) {
    if (starts[pos] && key[pos] >= '0' && key[pos] <= '9') key[pos] = '*';
  }
  for (std::int64_t pass = 0; pass < passCount; ++pass) {
    bool collapsed = false;
    for (std::size_t run = 7; run >= 1 && !collapsed; --run) {
      const std::string stars(run, '*');
      if (textPosition(key, stars) != -1) {
        key = replaceEvery(key, stars, "_");
        collapsed = true;
      }
    }
    if (!collapsed) break;
  }
  return key;
}

// Searched with the library's find, kept only where a character begins.
std::string plainLayer(std::string_view nameKey, const TextTable& layers) {
  const std::vector<bool> starts = characterStarts(nameKey);
  std::string lowered(nameKey);
  for (std::size_t pos = 0; pos < lowered.size(); ++pos) {
    if (starts[pos] && lowered[pos] >= 'A' && lowered[pos] <= 'Z') lowered[pos] = static_cast<char>(lowered[pos] + 32);
  }
  std::string layer;
  for (std::int32_t row = 0; row < layers.rowCount(); ++row) {
    const std::string_view key = layers.cell(row, layer_column::key);
    for (std::size_t at = lowered.find(key); at != std::string::npos; at = lowered.find(key, at + 1)) {
      if (starts[at]) {
        layer = layers.getCell(row, layer_column::layer);
        break;
      }
    }
  }
  return layer;
}

// As a character of its own, not as the second byte of a two-byte one.
bool holdsCharacter(std::string_view text, char sought) {
  for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) {
    if (characterLength(text, pos) == 1 && text[pos] == sought) return true;
  }
  return false;
}

const TextTable& builtInLayers() {
  static const TextTable layers = [] {
    TextTable table = makeLayerTable();
    loadLayerTable(table);
    return table;
  }();
  return layers;
}

const std::set<std::string>& layerNumbers() {
  static const std::set<std::string> numbers = [] {
    std::set<std::string> all;
    const TextTable& layers = builtInLayers();
    for (std::int32_t row = 0; row < layers.rowCount(); ++row) all.insert(layers.getCell(row, layer_column::layer));
    return all;
  }();
  return numbers;
}

// The layer column after a pick of `names`.
std::vector<std::string> matchedLayers(const std::vector<std::string_view>& names) {
  TextTable work = makeWorkTable();
  FUZZ_CHECK(fillWorkTable(work, builtInLayers(), names));
  FUZZ_CHECK(work.rowCount() == static_cast<std::int32_t>(names.size()));
  std::vector<std::string> layers;
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    FUZZ_CHECK(work.rowTag(row) == row);
    layers.push_back(work.getCell(row, work_column::layer));
  }
  return layers;
}

void checkNameKeys(std::string_view name, std::int32_t passCount) {
  FUZZ_CHECK(deriveNameKey(name, passCount) == plainNameKey(name, passCount));
  const std::string fullKey = deriveFullNameKey(name);
  FUZZ_CHECK(fullKey == deriveFullNameKey(name));
  FUZZ_CHECK(fullKey == plainNameKey(name, std::numeric_limits<std::int64_t>::max()));
  FUZZ_CHECK(deriveFullNameKey(fullKey) == fullKey);
  FUZZ_CHECK(deriveNameKey(fullKey, 1) == fullKey);
  for (char digit = '0'; digit <= '9'; ++digit) FUZZ_CHECK(!holdsCharacter(fullKey, digit));
  FUZZ_CHECK(!holdsCharacter(fullKey, '*'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a pass count; the names follow, NUL between them (one
  // pick of many names, as building the layer index costs more than a match).
  constexpr std::int32_t passCounts[] = {-1, 0, 1, 2, 3, 4, 7, 8, std::numeric_limits<std::int32_t>::max()};
  const std::int32_t passCount = passCounts[data[0] % std::size(passCounts)];
  const std::vector<std::string_view> names =
      imgorder::fuzz::piecesBetweenNuls(imgorder::fuzz::bytesOf(data + 1, size - 1), 64);

  for (std::string_view name : names) checkNameKeys(name, passCount);

  const std::vector<std::string> layers = matchedLayers(names);
  FUZZ_CHECK(layers == matchedLayers(names));
  for (std::size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(layers[i].empty() || layerNumbers().count(layers[i]) == 1);
    FUZZ_CHECK(layers[i] == plainLayer(deriveFullNameKey(names[i]), builtInLayers()));
  }
  return 0;
}
