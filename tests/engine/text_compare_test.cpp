#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "engine/text_compare.h"
#include "tests/support/chinese_locale.h"

namespace imgorder {
namespace {

const bool kLocalePinned = testing::pinChineseLocale();

// Plain ASCII names in the order Windows' lstrcmpA gives them under a
// Chinese locale (as measured under Wine 8): punctuation in Windows' own
// order before the digits, "." before "_", and hyphens and apostrophes
// counting only between names otherwise equal. Both platforms must agree.
constexpr const char* kWindowsOrder[] = {
    "a",      "a'",     "a-",    "a b",    "a!b",    "a#b",    "a$b",   "a%b",    "a&b",  "a(b",   "a)b",   "a,b",
    "a.b",    "a;b",    "a@b",   "a[b",    "a]b",    "a^b",    "a_b",   "a`b",    "a{b",  "a}b",   "a~b",   "a+b",
    "a=b",    "a0b",    "a1",    "aab",    "ab",     "a'b",    "a-b",   "'ab",    "-ab",  "Ab",    "A-b",   "ab''c",
    "a'bc",   "a'bc'",  "a'bc-", "a'b'c",  "a'b-c",  "a''bc",  "a'-bc", "a-bc",   "ac",   "a-c",   "b-",    "cap 01",
    "cap.01", "cap_01", "cap0",  "cap'-0", "cap-'0", "cap--0", "cap01", "cap-01", "coop", "co'op", "co-op", "Coop",
};

TEST(TextCompare, PlainAsciiNamesFollowWindowsOrder) {
  ASSERT_TRUE(kLocalePinned);
  ASSERT_TRUE(textCompareAvailable());
  for (std::size_t i = 0; i < std::size(kWindowsOrder); ++i) {
    EXPECT_EQ(textCompare(kWindowsOrder[i], kWindowsOrder[i]), 0) << kWindowsOrder[i];
    for (std::size_t j = i + 1; j < std::size(kWindowsOrder); ++j) {
      EXPECT_LT(textCompare(kWindowsOrder[i], kWindowsOrder[j]), 0) << kWindowsOrder[i] << " < " << kWindowsOrder[j];
      EXPECT_GT(textCompare(kWindowsOrder[j], kWindowsOrder[i]), 0) << kWindowsOrder[j] << " > " << kWindowsOrder[i];
    }
  }
}

}  // namespace
}  // namespace imgorder
