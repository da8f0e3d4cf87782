/*
 * Lists, in table order, the key and layer number of each of the 167 built-in rows, as plain
 * literals a test can compare the engine's table against row by row. The numbers never fall from
 * one row to the next, so the array runs from the lowest number, body at 90, to the highest,
 * shoes_f at 2880. Many keys share a number: thirteen at 200, twenty-nine at 650 and thirty-nine
 * at 2600. Keys ending in the same letter spread over many numbers; those ending in _c run from
 * 1600 to 2602, so the letter alone does not settle the layer.
 */
#pragma once

// Every row of the built-in layer table, key and number, taken from the table
// as published and never from the code: a test that reads the code's own
// table back cannot see a wrong number in it.

#include <array>

namespace imgorder::testing {

// One row as two literals. In the pick test, shoes0001f.IMG gets key shoes_f.IMG and layer 2880
// from row 166, and cap0001d.img gets 300 from row 20. Body.img, whose name differs from row 0's
// key only in letter case, gets 90. unknown.img matches no row and gets an empty layer.
struct LayerRow {
  // Apart from body, each key is a name, an underscore and one letter, sometimes followed by 1 or
  // 2. In these rows that digit puts the number one or two above the group of its letter: spear_d
  // 200, spear_d1 201, spear_d2 202.
  const char* key;
  // Kept as decimal text, the form the layer cells of the pick's work table take in the pick test;
  // a name with no row shows an empty cell there, not zero.
  const char* layer;
};

// The size is fixed at 167, and the trailing comments count rows from 0 to 166. Adding a row
// without raising the size fails to compile. Dropping a row without lowering it leaves a last
// element whose two pointers are null, and any loop over the array would then read them. Being
// inline constexpr, one array is shared by every test that includes this header.
inline constexpr std::array<LayerRow, 167> kLayerRows = {{
    {"body", "90"},          // 0
    {"face_b", "100"},       // 1
    {"face_h", "101"},       // 2
    {"spear_d", "200"},      // 3
    {"staff_d", "200"},      // 4
    {"pole_d", "200"},       // 5
    {"rod_d", "200"},        // 6
    {"broom_d", "200"},      // 7
    {"axe_d", "200"},        // 8
    {"cross_d", "200"},      // 9
    {"rosary_d", "200"},     // 10
    {"scythe_d", "200"},     // 11
    {"totem_d", "200"},      // 12
    {"dagger_d", "200"},     // 13
    {"twinswd_d", "200"},    // 14
    {"wand_d", "200"},       // 15
    {"scythe_d1", "201"},    // 16
    {"spear_d1", "201"},     // 17
    {"scythe_d2", "202"},    // 18
    {"spear_d2", "202"},     // 19
    {"cap_d", "300"},        // 20
    {"hair_d", "400"},       // 21
    {"coat_d", "500"},       // 22
    {"neck_h", "550"},       // 23
    {"neck_d", "600"},       // 24
    {"lgswd_b", "650"},      // 25
    {"gemswd_b", "650"},     // 26
    {"bswd_b", "650"},       // 27
    {"sswd_b", "650"},       // 28
    {"mswd_b", "650"},       // 29
    {"lswd_b", "650"},       // 30
    {"club_b", "650"},       // 31
    {"staff_b", "650"},      // 32
    {"spear_b", "650"},      // 33
    {"rod_b", "650"},        // 34
    {"broom_b", "650"},      // 35
    {"anubis_b", "650"},     // 36
    {"arm_b", "650"},        // 37
    {"tonfa_b", "650"},      // 38
    {"knuckle_b", "650"},    // 39
    {"gauntlet_b", "650"},   // 40
    {"claw_b", "650"},       // 41
    {"bclaw_b", "650"},      // 42
    {"hcan_b", "650"},       // 43
    {"pole_b", "650"},       // 44
    {"bowgun_b", "650"},     // 45
    {"auto_b", "650"},       // 46
    {"musket_b", "650"},     // 47
    {"katana_b", "650"},     // 48
    {"lkatana_b", "650"},    // 49
    {"glove_b", "650"},      // 50
    {"bglove_b", "650"},     // 51
    {"cglove_b", "650"},     // 52
    {"rev_b", "650"},        // 53
    {"beamswd_b1", "651"},   // 54
    {"lswd_b1", "651"},      // 55
    {"claw_b1", "651"},      // 56
    {"spear_b1", "651"},     // 57
    {"beamswd_b2", "652"},   // 58
    {"lswd_b2", "652"},      // 59
    {"claw_b2", "652"},      // 60
    {"spear_b2", "652"},     // 61
    {"cap_b", "700"},        // 62
    {"cap_h", "750"},        // 63
    {"hair_b", "800"},       // 64
    {"belt_d", "850"},       // 65
    {"belt_h", "860"},       // 66
    {"coat_b", "900"},       // 67
    {"coat_h", "925"},       // 68
    {"neck_b", "1000"},      // 69
    {"belt_b", "1100"},      // 70
    {"pants_d", "1150"},     // 71
    {"pants_h", "1151"},     // 72
    {"shoes_b", "1200"},     // 73
    {"shoes_h", "1250"},     // 74
    {"pants_b", "1300"},     // 75
    {"shoes_a", "1400"},     // 76
    {"shoes_g", "1450"},     // 77
    {"pants_a", "1500"},     // 78
    {"pants_g", "1501"},     // 79
    {"shoes_c", "1600"},     // 80
    {"pants_c", "1601"},     // 81
    {"belt_a", "1700"},      // 82
    {"coat_a", "1800"},      // 83
    {"coat_g", "1850"},      // 84
    {"neck_a", "1900"},      // 85
    {"face_c", "1925"},      // 86
    {"belt_c", "1950"},      // 87
    {"belt_g", "1951"},      // 88
    {"twinswd_x", "1965"},   // 89
    {"dagger_x", "1965"},    // 90
    {"wand_x", "1965"},      // 91
    {"neck_x", "1975"},      // 92
    {"hair_a", "2000"},      // 93
    {"cap_a", "2100"},       // 94
    {"cap_g", "2125"},       // 95
    {"pole_a", "2150"},      // 96
    {"staff_a", "2150"},     // 97
    {"spear_a", "2150"},     // 98
    {"rod_a", "2150"},       // 99
    {"broom_a", "2150"},     // 100
    {"claw_a1", "2151"},     // 101
    {"spear_a1", "2151"},    // 102
    {"claw_a2", "2152"},     // 103
    {"spear_a2", "2152"},    // 104
    {"neck_c", "2200"},      // 105
    {"neck_g", "2251"},      // 106
    {"coat_c", "2300"},      // 107
    {"neck_e", "2350"},      // 108
    {"hair_c", "2400"},      // 109
    {"cap_c", "2500"},       // 110
    {"spear_c", "2600"},     // 111
    {"lgswd_c", "2600"},     // 112
    {"gemswd_c", "2600"},    // 113
    {"sswd_c", "2600"},      // 114
    {"lkatana_c", "2600"},   // 115
    {"mswd_c", "2600"},      // 116
    {"lswd_c", "2600"},      // 117
    {"bswd_c", "2600"},      // 118
    {"club_c", "2600"},      // 119
    {"staff_c", "2600"},     // 120
    {"pole_c", "2600"},      // 121
    {"broom_c", "2600"},     // 122
    {"rosary_c", "2600"},    // 123
    {"scythe_c", "2600"},    // 124
    {"cross_c", "2600"},     // 125
    {"axe_c", "2600"},       // 126
    {"anubis_c", "2600"},    // 127
    {"tonfa_c", "2600"},     // 128
    {"knuckle_c", "2600"},   // 129
    {"arm_c", "2600"},       // 130
    {"gauntlet_c", "2600"},  // 131
    {"boneclaw_c", "2600"},  // 132
    {"hcan_c", "2600"},      // 133
    {"bowgun_c", "2600"},    // 134
    {"auto_c", "2600"},      // 135
    {"bswd_c", "2600"},      // 136
    {"rod_c", "2600"},       // 137
    {"katana_c", "2600"},    // 138
    {"totem_c", "2600"},     // 139
    {"glove_c", "2600"},     // 140
    {"bglove_c", "2600"},    // 141
    {"cglove_c", "2600"},    // 142
    {"rev_c", "2600"},       // 143
    {"musket_c", "2600"},    // 144
    {"claw_c", "2600"},      // 145
    {"bclaw_c", "2600"},     // 146
    {"dagger_c", "2600"},    // 147
    {"twinswd_c", "2600"},   // 148
    {"wand_c", "2600"},      // 149
    {"beamswd_c1", "2601"},  // 150
    {"lswd_c1", "2601"},     // 151
    {"scythe_c1", "2601"},   // 152
    {"spear_c1", "2601"},    // 153
    {"beamswd_c2", "2602"},  // 154
    {"lswd_c2", "2602"},     // 155
    {"scythe_c2", "2602"},   // 156
    {"spear_c2", "2602"},    // 157
    {"face_a", "2700"},      // 158
    {"face_g", "2750"},      // 159
    {"cap_f", "2810"},       // 160
    {"face_f", "2830"},      // 161
    {"neck_f", "2840"},      // 162
    {"coat_f", "2850"},      // 163
    {"pants_f", "2860"},     // 164
    {"belt_f", "2870"},      // 165
    {"shoes_f", "2880"},     // 166
}};

}  // namespace imgorder::testing
