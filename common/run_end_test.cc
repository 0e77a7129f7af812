#include "common/run_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace common {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(AddChecked, SumsInRange) {
  EXPECT_EQ(5, AddChecked(2, 3));
  EXPECT_EQ(kMax, AddChecked(kMax - 1, 1));
  EXPECT_EQ(kMin, AddChecked(kMin + 1, -1));
  EXPECT_EQ(-1, AddChecked(kMax, kMin));
}

TEST(AddChecked, OverflowIsArithmeticError) {
  const struct {
    std::int32_t a, b;
  } cases[] = {{kMax, 1}, {1, kMax}, {kMin, -1}, {kMax, kMax}, {kMin, kMin}};
  for (const auto& c : cases) {
    try {
      AddChecked(c.a, c.b);
      ADD_FAILURE() << c.a << " + " << c.b << " did not overflow";
    } catch (const platform::RunTimeError& error) {
      EXPECT_EQ(platform::kArithmeticOverflow, error.code()) << c.a << " + " << c.b;
    }
  }
}

}  // namespace
}  // namespace common
