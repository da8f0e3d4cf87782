#include "engine/row_ordering.h"

#include <string>
#include <vector>

#include "engine/tables.h"

namespace imgorder {

namespace {

// The ASCII character a code page 936 character stands for where textToInteger
// cares: full-width forms and the ideographic space. 0 for any other
// two-byte character.
char asciiEquivalent(std::string_view text, std::size_t pos, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80 || pos + 1 >= text.size()) {
    length = 1;
    return static_cast<char>(lead);
  }
  length = 2;
  const auto trail = static_cast<unsigned char>(text[pos + 1]);
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
  if (lead == 0xA1 && trail == 0xA1) return ' ';
  return 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::int32_t signOf(std::int64_t difference) { return (difference > 0) - (difference < 0); }

// 64 bits, so that no pair of 32-bit numbers overflows the difference.
std::int32_t compareNumbers(std::int64_t first, std::int64_t second, bool ascending) {
  return signOf(ascending ? first - second : second - first);
}

}  // namespace

std::int32_t textToInteger(std::string_view text) {
  std::size_t pos = 0;
  std::size_t length = 0;
  auto peek = [&]() -> char { return pos < text.size() ? asciiEquivalent(text, pos, length) : 0; };

  while (isBlank(peek())) pos += length;
  bool negative = false;
  if (const char sign = peek(); sign == '+' || sign == '-') {
    negative = sign == '-';
    pos += length;
  }
  // Unsigned arithmetic: past 32 bits the value wraps, as the original did, without UB.
  std::uint32_t value = 0;
  for (char digit = peek(); digit >= '0' && digit <= '9'; digit = peek()) {
    value = value * 10u + static_cast<std::uint32_t>(digit - '0');
    pos += length;
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

std::int32_t compareRows(std::string_view first, std::string_view second, SortSelection selection) {
  const bool ascending = selection.direction == SortDirection::ascending;
  switch (selection.column) {
    case SortColumn::layer:
      return compareNumbers(textToInteger(first), textToInteger(second), ascending);
    case SortColumn::nameKey:
      return ascending ? textCompare(first, second) : textCompare(second, first);
    case SortColumn::none:
      break;
  }
  return 0;
}

bool sortWorkTable(TextTable& work, SortSelection selection, const PendingEvents& processPendingEvents) {
  // Each row carries 1 + its index as its item value (0 for an empty sort
  // text), so the comparison finds the row's text while the rows move.
  if (selection.column == SortColumn::none) return true;  // the listing order stays
  const std::int32_t column = selection.column == SortColumn::layer ? work_column::layer : work_column::nameKey;
  const std::int32_t rows = work.rowCount();
  // Events run between pieces of each pass over the rows, too.
  auto piece = [&](std::int32_t row) { return (row & 0x3FFF) != 0 || keepGoing(processPendingEvents); };
  for (std::int32_t row = 0; row < rows; ++row) {
    if (!piece(row)) return false;
    work.setItemValue(row, work.cell(row, column).empty() ? 0 : row + 1);
  }

  if (selection.column == SortColumn::layer) {
    // Read every number once rather than twice per comparison: the default
    // order of every pick, on folders of any size.
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row) {
      if (!piece(row)) return false;
      numbers[row] = textToInteger(work.cell(row, column));
    }
    auto numberOf = [&](std::int32_t itemValue) { return itemValue > 0 ? numbers[itemValue - 1] : 0; };
    const bool ascending = selection.direction == SortDirection::ascending;
    return work.sortRows([&](std::int32_t first, std::int32_t second,
                             std::intptr_t) { return compareNumbers(numberOf(first), numberOf(second), ascending); },
                         0, processPendingEvents);
  }
  // The sort texts are the cells themselves: sorting moves only the rows'
  // places, never the texts, so no copy of them is needed.
  std::vector<std::string_view> sortTexts(static_cast<std::size_t>(rows));
  for (std::int32_t row = 0; row < rows; ++row) {
    if (!piece(row)) return false;
    sortTexts[row] = work.cell(row, column);
  }
  auto textOf = [&](std::int32_t itemValue) -> std::string_view {
    return itemValue > 0 ? sortTexts[itemValue - 1] : std::string_view();
  };
  return work.sortRows([&](std::int32_t first, std::int32_t second,
                           std::intptr_t) { return compareRows(textOf(first), textOf(second), selection); },
                       0, processPendingEvents);
}

}  // namespace imgorder
