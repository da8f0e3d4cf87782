#include "events/sort_in_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace imgorder {
namespace {

// Few keys among many items: only a stable sort keeps each key's items in
// their first order. Sizes around the run and piece lengths.
TEST(StableSortInPieces, OrdersAsStableSortDoes) {
  std::mt19937 random(7);
  for (std::size_t size : {0u, 1u, 31u, 32u, 33u, 1000u, 16384u, 16385u, 100000u}) {
    SCOPED_TRACE(size);
    std::vector<std::pair<int, std::size_t>> items(size);
    for (std::size_t i = 0; i < size; ++i) items[i] = {static_cast<int>(random() % 5), i};
    auto expected = items;
    auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(expected.begin(), expected.end(), byKey);
    int calls = 0;
    ASSERT_TRUE(stableSortInPieces(items, byKey, [&] {
      ++calls;
      return PickProgress::Continue;
    }));
    EXPECT_EQ(items, expected);
    // Large sorts let events through, more than once.
    if (size >= 100000) {
      EXPECT_GT(calls, 5);
    }
  }
}

TEST(StableSortInPieces, StopsWhenAbandoned) {
  std::vector<int> items(100000);
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(items.size() - i);
  int calls = 0;
  EXPECT_FALSE(stableSortInPieces(items, std::less<>(),
                                  [&] { return ++calls == 3 ? PickProgress::Abandon : PickProgress::Continue; }));
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace imgorder
