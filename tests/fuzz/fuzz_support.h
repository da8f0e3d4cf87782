#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// A broken property is a finding: say which, then abort so that libFuzzer
// keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace imgorder::fuzz {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The pieces between NUL bytes: several texts from one input, none of which
// can hold a NUL, as no name can.
inline std::vector<std::string_view> piecesBetweenNuls(std::string_view input, std::size_t maxPieces) {
  std::vector<std::string_view> pieces;
  while (pieces.size() < maxPieces) {
    const std::size_t end = input.find('\0');
    pieces.push_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return pieces;
}

}  // namespace imgorder::fuzz
