/*
 * Builds a byte trie over the layer table's key column so that lastMatchingRow can find, among all
 * keys occurring anywhere in a text, the one from the latest table row. The constructor inserts
 * each key byte by byte and records the row at the node where the key ends; lastMatchingRow then
 * walks the trie from every character start of the text.
 */
#include "engine/layer_key_index.h"

#include <algorithm>

#include "engine/tables.h"
#include "engine/text_rules.h"

namespace imgorder {

namespace {
// Node 0 is the root, created by nodes_(1) before any key is inserted.
constexpr std::int32_t kRoot = 0;
}

LayerKeyIndex::LayerKeyIndex(const TextTable& layers) : layers_(layers), nodes_(1) {
  for (std::int32_t row = 0; row < layers.rowCount(); ++row) {
    std::int32_t node = kRoot;
    for (char byte : layers.cell(row, layer_column::key)) {
      std::int32_t next = child(node, byte);
      if (next == -1) {
        next = static_cast<std::int32_t>(nodes_.size());
        nodes_[node].children.emplace_back(byte, next);
        nodes_.emplace_back();
      }
      node = next;
    }
    nodes_[node].lastRowEndingHere = row;  // rows come in order, so the last one wins
  }
}

// A linear scan of the node's children; -1 means no edge for this byte.
std::int32_t LayerKeyIndex::child(std::int32_t node, char byte) const {
  for (const auto& [childByte, index] : nodes_[node].children) {
    if (childByte == byte) return index;
  }
  return -1;
}

std::int32_t LayerKeyIndex::lastMatchingRow(std::string_view text) const {
  if (text.empty()) return -1;  // not even an empty key occurs in the empty text
  // The root's row stands for an empty key, which occurs in any non-empty text.
  std::int32_t best = nodes_[kRoot].lastRowEndingHere;
  // Starts advance by whole characters via characterLength, so no match begins inside a multi-byte
  // character.
  for (std::size_t start = 0; start < text.size(); start += characterLength(text, start)) {
    std::int32_t node = kRoot;
    for (std::size_t pos = start; pos < text.size(); ++pos) {
      node = child(node, text[pos]);
      if (node == -1) break;
      best = std::max(best, nodes_[node].lastRowEndingHere);
    }
  }
  return best;
}

}  // namespace imgorder
