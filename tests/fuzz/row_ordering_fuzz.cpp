// compareRows is a strict weak order on any texts, and sortWorkTable gives the
// one stable order it defines: every row once, cells travelling with their
// row, ties in listing order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/row_ordering.h"
#include "engine/tables.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace imgorder;

// Caps the rows sorted per input, as piecesBetweenNuls stops after this many pieces.
constexpr std::size_t kMaxRows = 300;
// Triples grow with the cube; a dozen texts reach every case of the order.
constexpr std::size_t kMaxOrderTexts = 12;

// Reduces compareRows' result to -1, 0 or 1, so that results of any size can be negated and
// compared in the antisymmetry check.
std::int32_t sign(std::int32_t value) { return (value > 0) - (value < 0); }

// Compares every ordered pair of the first n texts once into an n-by-n table, then checks
// irreflexivity, antisymmetry, repeatability and transitivity of both less-than and ties over
// every triple; with n = 12 that is 1728 triples.
void checkStrictWeakOrder(const std::vector<std::string_view>& texts, SortSelection selection) {
  const std::size_t n = std::min(texts.size(), kMaxOrderTexts);
  std::vector<std::int32_t> order(n * n);
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < n; ++b) order[a * n + b] = sign(compareRows(texts[a], texts[b], selection));
  }
  auto cmp = [&](std::size_t a, std::size_t b) { return order[a * n + b]; };
  for (std::size_t a = 0; a < n; ++a) {
    FUZZ_CHECK(cmp(a, a) == 0);
    for (std::size_t b = 0; b < n; ++b) {
      FUZZ_CHECK(cmp(a, b) == -cmp(b, a));
      FUZZ_CHECK(cmp(a, b) == sign(compareRows(texts[a], texts[b], selection)));  // the same every time
      for (std::size_t c = 0; c < n; ++c) {
        if (cmp(a, b) < 0 && cmp(b, c) < 0) FUZZ_CHECK(cmp(a, c) < 0);
        if (cmp(a, b) == 0 && cmp(b, c) == 0) FUZZ_CHECK(cmp(a, c) == 0);
      }
    }
  }
}

// Puts each text in both the name key and layer columns, so any selected column sorts on it, and
// records the row's starting index in its tag and name; after sorting, the tags must form a
// permutation, cells must still match their tag, and neighbours must be in order.
void checkStableSort(const std::vector<std::string_view>& texts, SortSelection selection) {
  TextTable work = makeWorkTable();
  const auto rows = static_cast<std::int32_t>(texts.size());
  for (std::int32_t row = 0; row < rows; ++row) {
    work.appendRow();
    work.setCell(row, work_column::name, "row " + std::to_string(row));
    work.setCell(row, work_column::nameKey, texts[row]);
    work.setCell(row, work_column::layer, texts[row]);
    work.setRowTag(row, row);
  }
  sortWorkTable(work, selection);

  FUZZ_CHECK(work.rowCount() == rows);
  std::vector<bool> seen(texts.size(), false);
  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t tag = work.rowTag(row);
    FUZZ_CHECK(tag >= 0 && tag < rows && !seen[tag]);
    seen[tag] = true;
    FUZZ_CHECK(work.cell(row, work_column::name) == "row " + std::to_string(tag));
    FUZZ_CHECK(work.cell(row, work_column::nameKey) == texts[tag]);
    FUZZ_CHECK(work.cell(row, work_column::layer) == texts[tag]);
    if (row == 0) continue;
    const std::int32_t before = work.rowTag(row - 1);
    const std::int32_t comparison = compareRows(texts[before], texts[tag], selection);
    FUZZ_CHECK(comparison <= 0);
    // Tied rows keep their listing order: the smaller starting index comes first, which is what
    // makes the sort stable.
    if (comparison == 0) FUZZ_CHECK(before < tag);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the selections.
  constexpr SortColumn columns[] = {SortColumn::layer, SortColumn::nameKey, SortColumn::none};
  constexpr SortDirection directions[] = {SortDirection::descending, SortDirection::ascending};
  // The column comes from the byte mod 3 and the direction from the byte divided by 3, mod 2; e.g.
  // 7 gives columns[1], nameKey, and directions[0], descending, since 7 / 3 = 2 and 2 % 2 = 0.
  const SortSelection selection{columns[data[0] % 3], directions[(data[0] / 3) % 2]};
  const std::vector<std::string_view> texts =
      imgorder::fuzz::piecesBetweenNuls(imgorder::fuzz::bytesOf(data + 1, size - 1), kMaxRows);

  checkStrictWeakOrder(texts, selection);
  checkStableSort(texts, selection);
  return 0;
}
