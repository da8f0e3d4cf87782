/*
 * Keeps the built-in layer table as one constant code page 936 text and turns it, or any text in
 * the same line format, into rows of a TextTable. Each accepted line becomes one row, with its key
 * in layer_column::key and its number in layer_column::layer, both as text and in the order the
 * lines appear. That order matters, because matchLayers and winningLayerRow give a name key the
 * number of the last row whose key occurs in it. Only the name key is lower-cased before matching,
 * so the keys here are written in lower case.
 */
#include "engine/layer_table.h"

#include "engine/tables.h"
#include "engine/text_rules.h"

namespace imgorder {

namespace {

// Adjacent string literals join at compile time, so each line below is key, these two separator
// bytes, number and CR LF, all in one constant array that needs no assembly at run time. The macro
// is undefined after the table, which is why loadLayerLines spells the same two bytes out. If the
// two ever differed, no line would split into two pieces and the loaded table would be empty.
#define EM_DASH "\xA1\xAA"  // "—" in code page 936

// One line per layer row: the order matters, since the last matching key wins.
constexpr char kLayerTableText[] = "body" EM_DASH
                                   "90\r\n"
                                   "face_b" EM_DASH
                                   "100\r\n"
                                   "face_h" EM_DASH
                                   "101\r\n"
                                   "spear_d" EM_DASH
                                   "200\r\n"
                                   "staff_d" EM_DASH
                                   "200\r\n"
                                   "pole_d" EM_DASH
                                   "200\r\n"
                                   "rod_d" EM_DASH
                                   "200\r\n"
                                   "broom_d" EM_DASH
                                   "200\r\n"
                                   "axe_d" EM_DASH
                                   "200\r\n"
                                   "cross_d" EM_DASH
                                   "200\r\n"
                                   "rosary_d" EM_DASH
                                   "200\r\n"
                                   "scythe_d" EM_DASH
                                   "200\r\n"
                                   "totem_d" EM_DASH
                                   "200\r\n"
                                   "dagger_d" EM_DASH
                                   "200\r\n"
                                   "twinswd_d" EM_DASH
                                   "200\r\n"
                                   "wand_d" EM_DASH
                                   "200\r\n"
                                   "scythe_d1" EM_DASH
                                   "201\r\n"
                                   "spear_d1" EM_DASH
                                   "201\r\n"
                                   "scythe_d2" EM_DASH
                                   "202\r\n"
                                   "spear_d2" EM_DASH
                                   "202\r\n"
                                   "cap_d" EM_DASH
                                   "300\r\n"
                                   "hair_d" EM_DASH
                                   "400\r\n"
                                   "coat_d" EM_DASH
                                   "500\r\n"
                                   "neck_h" EM_DASH
                                   "550\r\n"
                                   "neck_d" EM_DASH
                                   "600\r\n"
                                   "lgswd_b" EM_DASH
                                   "650\r\n"
                                   "gemswd_b" EM_DASH
                                   "650\r\n"
                                   "bswd_b" EM_DASH
                                   "650\r\n"
                                   "sswd_b" EM_DASH
                                   "650\r\n"
                                   "mswd_b" EM_DASH
                                   "650\r\n"
                                   "lswd_b" EM_DASH
                                   "650\r\n"
                                   "club_b" EM_DASH
                                   "650\r\n"
                                   "staff_b" EM_DASH
                                   "650\r\n"
                                   "spear_b" EM_DASH
                                   "650\r\n"
                                   "rod_b" EM_DASH
                                   "650\r\n"
                                   "broom_b" EM_DASH
                                   "650\r\n"
                                   "anubis_b" EM_DASH
                                   "650\r\n"
                                   "arm_b" EM_DASH
                                   "650\r\n"
                                   "tonfa_b" EM_DASH
                                   "650\r\n"
                                   "knuckle_b" EM_DASH
                                   "650\r\n"
                                   "gauntlet_b" EM_DASH
                                   "650\r\n"
                                   "claw_b" EM_DASH
                                   "650\r\n"
                                   "bclaw_b" EM_DASH
                                   "650\r\n"
                                   "hcan_b" EM_DASH
                                   "650\r\n"
                                   "pole_b" EM_DASH
                                   "650\r\n"
                                   "bowgun_b" EM_DASH
                                   "650\r\n"
                                   "auto_b" EM_DASH
                                   "650\r\n"
                                   "musket_b" EM_DASH
                                   "650\r\n"
                                   "katana_b" EM_DASH
                                   "650\r\n"
                                   "lkatana_b" EM_DASH
                                   "650\r\n"
                                   "glove_b" EM_DASH
                                   "650\r\n"
                                   "bglove_b" EM_DASH
                                   "650\r\n"
                                   "cglove_b" EM_DASH
                                   "650\r\n"
                                   "rev_b" EM_DASH
                                   "650\r\n"
                                   "beamswd_b1" EM_DASH
                                   "651\r\n"
                                   "lswd_b1" EM_DASH
                                   "651\r\n"
                                   "claw_b1" EM_DASH
                                   "651\r\n"
                                   "spear_b1" EM_DASH
                                   "651\r\n"
                                   "beamswd_b2" EM_DASH
                                   "652\r\n"
                                   "lswd_b2" EM_DASH
                                   "652\r\n"
                                   "claw_b2" EM_DASH
                                   "652\r\n"
                                   "spear_b2" EM_DASH
                                   "652\r\n"
                                   "cap_b" EM_DASH
                                   "700\r\n"
                                   "cap_h" EM_DASH
                                   "750\r\n"
                                   "hair_b" EM_DASH
                                   "800\r\n"
                                   "belt_d" EM_DASH
                                   "850\r\n"
                                   "belt_h" EM_DASH
                                   "860\r\n"
                                   "coat_b" EM_DASH
                                   "900\r\n"
                                   "coat_h" EM_DASH
                                   "925\r\n"
                                   "neck_b" EM_DASH
                                   "1000\r\n"
                                   "belt_b" EM_DASH
                                   "1100\r\n"
                                   "pants_d" EM_DASH
                                   "1150\r\n"
                                   "pants_h" EM_DASH
                                   "1151\r\n"
                                   "shoes_b" EM_DASH
                                   "1200\r\n"
                                   "shoes_h" EM_DASH
                                   "1250\r\n"
                                   "pants_b" EM_DASH
                                   "1300\r\n"
                                   "shoes_a" EM_DASH
                                   "1400\r\n"
                                   "shoes_g" EM_DASH
                                   "1450\r\n"
                                   "pants_a" EM_DASH
                                   "1500\r\n"
                                   "pants_g" EM_DASH
                                   "1501\r\n"
                                   "shoes_c" EM_DASH
                                   "1600\r\n"
                                   "pants_c" EM_DASH
                                   "1601\r\n"
                                   "belt_a" EM_DASH
                                   "1700\r\n"
                                   "coat_a" EM_DASH
                                   "1800\r\n"
                                   "coat_g" EM_DASH
                                   "1850\r\n"
                                   "neck_a" EM_DASH
                                   "1900\r\n"
                                   "face_c" EM_DASH
                                   "1925\r\n"
                                   "belt_c" EM_DASH
                                   "1950\r\n"
                                   "belt_g" EM_DASH
                                   "1951\r\n"
                                   "twinswd_x" EM_DASH
                                   "1965\r\n"
                                   "dagger_x" EM_DASH
                                   "1965\r\n"
                                   "wand_x" EM_DASH
                                   "1965\r\n"
                                   "neck_x" EM_DASH
                                   "1975\r\n"
                                   "hair_a" EM_DASH
                                   "2000\r\n"
                                   "cap_a" EM_DASH
                                   "2100\r\n"
                                   "cap_g" EM_DASH
                                   "2125\r\n"
                                   "pole_a" EM_DASH
                                   "2150\r\n"
                                   "staff_a" EM_DASH
                                   "2150\r\n"
                                   "spear_a" EM_DASH
                                   "2150\r\n"
                                   "rod_a" EM_DASH
                                   "2150\r\n"
                                   "broom_a" EM_DASH
                                   "2150\r\n"
                                   "claw_a1" EM_DASH
                                   "2151\r\n"
                                   "spear_a1" EM_DASH
                                   "2151\r\n"
                                   "claw_a2" EM_DASH
                                   "2152\r\n"
                                   "spear_a2" EM_DASH
                                   "2152\r\n"
                                   "neck_c" EM_DASH
                                   "2200\r\n"
                                   "neck_g" EM_DASH
                                   "2251\r\n"
                                   "coat_c" EM_DASH
                                   "2300\r\n"
                                   "neck_e" EM_DASH
                                   "2350\r\n"
                                   "hair_c" EM_DASH
                                   "2400\r\n"
                                   "cap_c" EM_DASH
                                   "2500\r\n"
                                   "spear_c" EM_DASH
                                   "2600\r\n"
                                   "lgswd_c" EM_DASH
                                   "2600\r\n"
                                   "gemswd_c" EM_DASH
                                   "2600\r\n"
                                   "sswd_c" EM_DASH
                                   "2600\r\n"
                                   "lkatana_c" EM_DASH
                                   "2600\r\n"
                                   "mswd_c" EM_DASH
                                   "2600\r\n"
                                   "lswd_c" EM_DASH
                                   "2600\r\n"
                                   "bswd_c" EM_DASH
                                   "2600\r\n"
                                   "club_c" EM_DASH
                                   "2600\r\n"
                                   "staff_c" EM_DASH
                                   "2600\r\n"
                                   "pole_c" EM_DASH
                                   "2600\r\n"
                                   "broom_c" EM_DASH
                                   "2600\r\n"
                                   "rosary_c" EM_DASH
                                   "2600\r\n"
                                   "scythe_c" EM_DASH
                                   "2600\r\n"
                                   "cross_c" EM_DASH
                                   "2600\r\n"
                                   "axe_c" EM_DASH
                                   "2600\r\n"
                                   "anubis_c" EM_DASH
                                   "2600\r\n"
                                   "tonfa_c" EM_DASH
                                   "2600\r\n"
                                   "knuckle_c" EM_DASH
                                   "2600\r\n"
                                   "arm_c" EM_DASH
                                   "2600\r\n"
                                   "gauntlet_c" EM_DASH
                                   "2600\r\n"
                                   "boneclaw_c" EM_DASH
                                   "2600\r\n"
                                   "hcan_c" EM_DASH
                                   "2600\r\n"
                                   "bowgun_c" EM_DASH
                                   "2600\r\n"
                                   "auto_c" EM_DASH
                                   "2600\r\n"
                                   "bswd_c" EM_DASH
                                   "2600\r\n"
                                   "rod_c" EM_DASH
                                   "2600\r\n"
                                   "katana_c" EM_DASH
                                   "2600\r\n"
                                   "totem_c" EM_DASH
                                   "2600\r\n"
                                   "glove_c" EM_DASH
                                   "2600\r\n"
                                   "bglove_c" EM_DASH
                                   "2600\r\n"
                                   "cglove_c" EM_DASH
                                   "2600\r\n"
                                   "rev_c" EM_DASH
                                   "2600\r\n"
                                   "musket_c" EM_DASH
                                   "2600\r\n"
                                   "claw_c" EM_DASH
                                   "2600\r\n"
                                   "bclaw_c" EM_DASH
                                   "2600\r\n"
                                   "dagger_c" EM_DASH
                                   "2600\r\n"
                                   "twinswd_c" EM_DASH
                                   "2600\r\n"
                                   "wand_c" EM_DASH
                                   "2600\r\n"
                                   "beamswd_c1" EM_DASH
                                   "2601\r\n"
                                   "lswd_c1" EM_DASH
                                   "2601\r\n"
                                   "scythe_c1" EM_DASH
                                   "2601\r\n"
                                   "spear_c1" EM_DASH
                                   "2601\r\n"
                                   "beamswd_c2" EM_DASH
                                   "2602\r\n"
                                   "lswd_c2" EM_DASH
                                   "2602\r\n"
                                   "scythe_c2" EM_DASH
                                   "2602\r\n"
                                   "spear_c2" EM_DASH
                                   "2602\r\n"
                                   "face_a" EM_DASH
                                   "2700\r\n"
                                   "face_g" EM_DASH
                                   "2750\r\n"
                                   "cap_f" EM_DASH
                                   "2810\r\n"
                                   "face_f" EM_DASH
                                   "2830\r\n"
                                   "neck_f" EM_DASH
                                   "2840\r\n"
                                   "coat_f" EM_DASH
                                   "2850\r\n"
                                   "pants_f" EM_DASH
                                   "2860\r\n"
                                   "belt_f" EM_DASH
                                   "2870\r\n"
                                   "shoes_f" EM_DASH "2880";

#undef EM_DASH

}  // namespace

// sizeof counts the terminating NUL, so subtracting one leaves exactly the table bytes, ending at
// the final digit of the last line with no CR LF after it. The view refers to the static array, so
// it stays valid for the whole run and no copy is made.
std::string_view layerTableText() { return {kLayerTableText, sizeof kLayerTableText - 1}; }

// Any LayerKeyIndex built on `layers` before this call was built from the old rows and reads
// numbers from the table, so build a new one after reloading.
void loadLayerTable(TextTable& layers) { loadLayerLines(layers, layerTableText()); }

// Each line is taken on its own and nothing is checked across lines, so a key listed twice yields
// two rows, and under the last-match rule the later row shadows the earlier one.
void loadLayerLines(TextTable& layers, std::string_view text) {
  // Clearing first makes a reload replace the table rather than extend it. It also makes row 0 the
  // first accepted line, which the last-match rule depends on.
  layers.clearRows();
  // Only CR LF ends a line. Text with bare LF endings stays one long line: for example, "a—1\nb—2"
  // splits at the separator into "a", "1\nb" and "2", three pieces, and adds no row.
  for (const std::string& line : splitAt(text, "\r\n")) {
    // This literal must stay byte for byte equal to EM_DASH above, which is no longer defined at
    // this point.
    const std::vector<std::string> pieces = splitAt(line, "\xA1\xAA");
    // A line with no separator, or with more than one, is passed over without any error, so that
    // key simply takes no part in matching. The number piece is not checked: a non-numeric piece
    // such as "x" is stored as it is and later reads as 0 under textToInteger.
    if (pieces.size() != 2) continue;
    // appendRow adds rows in line order, so a row index is the place of its line among the
    // accepted lines. Example: spear_d (200) is accepted before spear_d1 (201). A lower-cased name
    // key containing spear_d1 also contains spear_d, and the later spear_d1 row wins, giving 201.
    // Moving spear_d1 above spear_d would give such names 200.
    const std::int32_t row = layers.appendRow();
    // The key is stored exactly as split, without trimming, so a space beside the separator
    // becomes part of the key, and a name key lacking that space no longer matches it.
    layers.setCell(row, layer_column::key, pieces[0]);
    // The layer cell holds decimal text that matchLayers copies verbatim into work rows. The layer
    // sort reads it with textToInteger, which skips leading blanks, so 1000 orders after 925 by
    // number and not by text.
    layers.setCell(row, layer_column::layer, pieces[1]);
  }
}

}  // namespace imgorder
