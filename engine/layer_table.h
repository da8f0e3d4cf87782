#pragma once

#include <string_view>

#include "engine/text_table.h"

namespace imgorder {

// The built-in layer text: 167 lines of layer key, "—" and layer number,
// CR LF between lines, in code page 936.
std::string_view layerTableText();

// Empties the layer table and fills it from the built-in layer text.
void loadLayerTable(TextTable& layers);

// Empties the layer table and fills it from `text`; a line that does not
// split into exactly two pieces at "—" is passed over.
void loadLayerLines(TextTable& layers, std::string_view text);

}  // namespace imgorder
