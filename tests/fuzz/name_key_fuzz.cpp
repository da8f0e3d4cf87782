// Name keys and layer matching on any names: the single-scan collapse passes
// against the rules as written (seven star runs tried longest first), the
// layer trie against a plain search of every layer row in table order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/layer_key_index.h"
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

// The key after each collapse pass, the digits starred first, until a pass
// finds no run of stars: [0] before any pass, the last one the full key.
std::vector<std::string> plainNameKeyPasses(std::string_view name) {
  std::string key(name);
  const std::vector<bool> starts = characterStarts(name);
  for (std::size_t pos = 0; pos < key.size(); ++pos) {
    if (starts[pos] && key[pos] >= '0' && key[pos] <= '9') key[pos] = '*';
  }
  std::vector<std::string> passes{key};
  for (;;) {
    bool collapsed = false;
    for (std::size_t run = 7; run >= 1 && !collapsed; --run) {
      const std::string stars(run, '*');
      if (textPosition(key, stars) != -1) {
        key = replaceEvery(key, stars, "_");
        collapsed = true;
      }
    }
    if (!collapsed) return passes;
    passes.push_back(key);
  }
}

std::string plainNameKey(const std::vector<std::string>& passes, std::int64_t passCount) {
  const auto last = static_cast<std::int64_t>(passes.size()) - 1;
  return passes[static_cast<std::size_t>(std::clamp<std::int64_t>(passCount, 0, last))];
}

// The layer rows as plain texts, read once: every input is matched against them.
const std::vector<std::pair<std::string, std::string>>& builtInRows();

// Searched with the library's find, kept only where a character begins.
std::string plainLayer(std::string_view nameKey) {
  const std::vector<bool> starts = characterStarts(nameKey);
  std::string lowered(nameKey);
  for (std::size_t pos = 0; pos < lowered.size(); ++pos) {
    if (starts[pos] && lowered[pos] >= 'A' && lowered[pos] <= 'Z') lowered[pos] = static_cast<char>(lowered[pos] + 32);
  }
  std::string layer;
  for (const auto& [key, number] : builtInRows()) {
    for (std::size_t at = lowered.find(key); at != std::string::npos; at = lowered.find(key, at + 1)) {
      if (starts[at]) {
        layer = number;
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

const std::vector<std::pair<std::string, std::string>>& builtInRows() {
  static const std::vector<std::pair<std::string, std::string>> rows = [] {
    std::vector<std::pair<std::string, std::string>> all;
    const TextTable& layers = builtInLayers();
    for (std::int32_t row = 0; row < layers.rowCount(); ++row) {
      all.emplace_back(layers.getCell(row, layer_column::key), layers.getCell(row, layer_column::layer));
    }
    return all;
  }();
  return rows;
}

// Built once: every input is matched against the same layer table.
const LayerKeyIndex& builtInIndex() {
  static const LayerKeyIndex index(builtInLayers());
  return index;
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
  FUZZ_CHECK(fillWorkTable(work, builtInIndex(), names));
  FUZZ_CHECK(work.rowCount() == static_cast<std::int32_t>(names.size()));
  std::vector<std::string> layers;
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    FUZZ_CHECK(work.rowTag(row) == row);
    layers.push_back(work.getCell(row, work_column::layer));
  }
  return layers;
}

// Returns the full key, checked.
std::string checkNameKeys(std::string_view name, std::int32_t passCount) {
  const std::vector<std::string> passes = plainNameKeyPasses(name);
  FUZZ_CHECK(deriveNameKey(name, passCount) == plainNameKey(passes, passCount));
  const std::string fullKey = deriveFullNameKey(name);
  FUZZ_CHECK(fullKey == deriveFullNameKey(name));
  FUZZ_CHECK(fullKey == passes.back());
  FUZZ_CHECK(deriveFullNameKey(fullKey) == fullKey);
  FUZZ_CHECK(deriveNameKey(fullKey, 1) == fullKey);
  for (char digit = '0'; digit <= '9'; ++digit) FUZZ_CHECK(!holdsCharacter(fullKey, digit));
  FUZZ_CHECK(!holdsCharacter(fullKey, '*'));
  return fullKey;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a pass count; the names follow, NUL between them: one
  // pick of many names, as a pick's table costs more than one match.
  constexpr std::int32_t passCounts[] = {-1, 0, 1, 2, 3, 4, 7, 8, std::numeric_limits<std::int32_t>::max()};
  const std::int32_t passCount = passCounts[data[0] % std::size(passCounts)];
  const std::vector<std::string_view> names =
      imgorder::fuzz::piecesBetweenNuls(imgorder::fuzz::bytesOf(data + 1, size - 1), 64);

  std::vector<std::string> fullKeys;
  for (std::string_view name : names) fullKeys.push_back(checkNameKeys(name, passCount));

  // Matched once: the keys' own determinism is checked above.
  const std::vector<std::string> layers = matchedLayers(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    FUZZ_CHECK(layers[i].empty() || layerNumbers().count(layers[i]) == 1);
    FUZZ_CHECK(layers[i] == plainLayer(fullKeys[i]));
  }
  return 0;
}
