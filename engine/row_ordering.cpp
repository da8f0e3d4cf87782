#include "engine/row_ordering.h"

#include <string>
#include <vector>

#include "engine/tables.h"

namespace imgorder {

namespace {

constexpr std::int32_t kByLayerNumber = 2;
constexpr std::int32_t kByNameKey = 1;
constexpr std::int32_t kAscending = 0;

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

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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
  const bool ascending = selection.order == kAscending;
  if (selection.column == kByLayerNumber) {
    return compareNumbers(textToInteger(first), textToInteger(second), ascending);
  }
  if (selection.column == kByNameKey) {
    return ascending ? textCompare(first, second) : textCompare(second, first);
  }
  return 0;
}

void sortWorkTable(TextTable& work, SortSelection selection) {
  // Each row carries 1 + the index of its sort text (0 for an empty one) as its
  // item value, so the comparison finds the text while the rows move.
  const std::int32_t rows = work.rowCount();
  std::vector<std::string> sortTexts(static_cast<std::size_t>(rows));
  for (std::int32_t row = 0; row < rows; ++row) {
    sortTexts[row] = work.getCell(row, selection.column);
    work.setItemValue(row, sortTexts[row].empty() ? 0 : row + 1);
  }
  auto textOf = [&](std::int32_t itemValue) -> std::string_view {
    return itemValue > 0 ? std::string_view(sortTexts[itemValue - 1]) : std::string_view();
  };

  if (selection.column == kByLayerNumber) {
    // Read every number once rather than twice per comparison: the default
    // order of every pick, on folders of any size.
    std::vector<std::int32_t> numbers(sortTexts.size());
    for (std::size_t i = 0; i < sortTexts.size(); ++i) numbers[i] = textToInteger(sortTexts[i]);
    auto numberOf = [&](std::int32_t itemValue) { return itemValue > 0 ? numbers[itemValue - 1] : 0; };
    const bool ascending = selection.order == kAscending;
    work.sortRows(
        [&](std::int32_t first, std::int32_t second, std::intptr_t) {
          return compareNumbers(numberOf(first), numberOf(second), ascending);
        },
        0);
    return;
  }
  work.sortRows(
      [&](std::int32_t first, std::int32_t second, std::intptr_t) {
        return compareRows(textOf(first), textOf(second), selection);
      },
      0);
}

}  // namespace imgorder
