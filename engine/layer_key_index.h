#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text_table.h"

namespace imgorder {

// The layer keys of a layer table in a trie, so that one walk per character
// of a name key finds every key that occurs in it, instead of one search per
// key. Reads the layer numbers from the table it was built on, which must
// outlive it and stay unchanged.
class LayerKeyIndex {
 public:
  explicit LayerKeyIndex(const TextTable& layers);

  const TextTable& layers() const { return layers_; }

  // The last layer-table row whose key occurs in `text` where a character
  // begins (as textPosition finds it), or -1.
  std::int32_t lastMatchingRow(std::string_view text) const;

 private:
  struct Node {
    std::int32_t lastRowEndingHere = -1;
    std::vector<std::pair<char, std::int32_t>> children;
  };

  std::int32_t child(std::int32_t node, char byte) const;

  const TextTable& layers_;
  std::vector<Node> nodes_;
};

}  // namespace imgorder
