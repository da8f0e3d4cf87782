// textToInteger against the rules read plainly: full-width forms folded to
// ASCII first, then atoi with 32-bit wrap-around; and, where the number is
// short enough for it to be defined, against the C library's own atoi.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/row_ordering.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Texts end at a NUL byte. A byte of 0x80 or above takes the next byte with it;
// A3 A1..A3 FE are the full-width forms of '!'..'~', A1 A1 the ideographic
// space. Other two-byte characters become 0x01, which no rule reads.
std::string foldedToAscii(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string folded;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80 || pos + 1 == text.size()) {
      folded += lead < 0x80 ? static_cast<char>(lead) : '\x01';
      continue;
    }
    const auto trail = static_cast<unsigned char>(text[++pos]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      folded += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      folded += ' ';
    } else {
      folded += '\x01';
    }
  }
  return folded;
}

std::int32_t plainTextToInteger(const std::string& ascii) {
  std::size_t pos = ascii.find_first_not_of(" \t\n\v\f\r");
  if (pos == std::string::npos) return 0;
  bool negative = false;
  if (ascii[pos] == '+' || ascii[pos] == '-') negative = ascii[pos++] == '-';
  std::uint64_t value = 0;  // kept below 2^32
  for (; pos < ascii.size() && ascii[pos] >= '0' && ascii[pos] <= '9'; ++pos) {
    value = (value * 10 + static_cast<std::uint64_t>(ascii[pos] - '0')) % (std::uint64_t{1} << 32);
  }
  if (negative) value = ((std::uint64_t{1} << 32) - value) % (std::uint64_t{1} << 32);
  return value >= (std::uint64_t{1} << 31)
             ? static_cast<std::int32_t>(static_cast<std::int64_t>(value) - (std::int64_t{1} << 32))
             : static_cast<std::int32_t>(value);
}

// At most nine digits after the blanks and sign: atoi is defined there.
bool fitsAtoi(const std::string& ascii) {
  std::size_t pos = ascii.find_first_not_of(" \t\n\v\f\r");
  if (pos == std::string::npos) return true;
  if (ascii[pos] == '+' || ascii[pos] == '-') ++pos;
  const std::size_t digitsEnd = ascii.find_first_not_of("0123456789", pos);
  return (digitsEnd == std::string::npos ? ascii.size() : digitsEnd) - pos <= 9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = imgorder::fuzz::bytesOf(data, size);
  const std::int32_t value = imgorder::textToInteger(text);
  const std::string ascii = foldedToAscii(text);
  FUZZ_CHECK(value == plainTextToInteger(ascii));
  if (fitsAtoi(ascii)) FUZZ_CHECK(value == std::atoi(ascii.c_str()));
  return 0;
}
