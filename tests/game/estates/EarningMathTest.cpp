#include "game/estates/EarningMath.h"

#include "game/estates/Buiding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace eb {
namespace {

Buiding typeWith(std::uint64_t revenue, float coefficient) {
  Buiding b;
  b.Revenue = revenue;
  b.RevenueCoefficient = coefficient;
  return b;
}

TEST(EarningMath, PayoutOfTheWorkedExample) {
  const std::uint64_t earn = EarningMath::earnPerSeconds(typeWith(10, 2.5f), 4);
  EXPECT_EQ(earn, 20u);
  EXPECT_EQ(EarningMath::tickPayout(earn, 2.0f, 3.0f, 1.5f), 180u);
  EXPECT_EQ(EarningMath::tickPayout(earn, 1.0f, 1.0f, 1.0f), 20u);
}

TEST(EarningMath, EarningsTruncateTowardsZero) {
  struct Case {
    std::uint64_t revenue;
    float coefficient;
    std::int32_t level;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {10, 0.5f, 3, 11},  // 11.5 drops its fraction
      {1, 0.25f, 1, 1},   // 1.25
      {0, 0.9f, 1, 0},    // below one coin
      {1234567, 0.0f, 0, 1234567},
      {5, 2.0f, -1, 3},  // under construction earns at level -1
  };
  for (const Case& c : cases)
    EXPECT_EQ(EarningMath::earnPerSeconds(typeWith(c.revenue, c.coefficient), c.level), c.expected)
        << c.revenue << " + " << c.coefficient << " x " << c.level;
}

TEST(EarningMath, NegativeEarningsPayNothing) {
  // A coefficient above the revenue at level -1 would be negative; it clamps rather than wraps.
  EXPECT_EQ(EarningMath::earnPerSeconds(typeWith(1, 5.0f), -1), 0u);
  EXPECT_EQ(EarningMath::tickPayout(100, -2.0f, 1.0f, 1.0f), 0u);
  EXPECT_EQ(EarningMath::truncate(std::nanf("")), 0u);
}

TEST(EarningMath, HugeValuesSaturateInsteadOfOverflowing) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(EarningMath::truncate(std::numeric_limits<float>::infinity()), max);
  EXPECT_EQ(EarningMath::tickPayout(max, 3.0f, 5.0f, 2.0f), max);
  // u64 -> double -> float: 2^64 - 1 rounds up to 2^64, which saturates.
  EXPECT_EQ(EarningMath::truncate(EarningMath::toFloat(max)), max);
}

TEST(EarningMath, PayoutsFollowSinglePrecision) {
  // 16777217 is not a float: the payout is computed on 16777216.
  EXPECT_EQ(EarningMath::tickPayout(16777217, 1.0f, 1.0f, 1.0f), 16777216u);
}

TEST(EarningMath, ConstructionTimeShrinksByTheManagersFraction) {
  EXPECT_FLOAT_EQ(EarningMath::constructionTime(10.0f, 0.0f), 10.0f);
  EXPECT_FLOAT_EQ(EarningMath::constructionTime(10.0f, 0.25f), 7.5f);
  EXPECT_FLOAT_EQ(EarningMath::constructionTime(10.0f, 0.24f), 7.6f);
}

TEST(EarningMath, OfflineOffer) {
  struct Case {
    std::int64_t seconds;
    std::uint64_t perSecond;
    float coefficient;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {3600, 50, 1.0f, 25200},
      {3600, 50, 1.5f, 37800},
      {86400, 10000, 1.0f, 100000000},  // above the limit: exactly the limit
      {7, 1, 1.0f, 0},                  // 0.98 truncates to nothing
      {0, 500, 1.0f, 0},                // no stamp yet
      {-30, 500, 1.0f, 0},              // clock set back
      {3600, 0, 1.0f, 0},
      // A stamp that cannot be read dates from the year 1: the product wraps, and still the
      // offer never exceeds the limit.
      {63800000000LL, 1000000000ULL, 1.0f, 100000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EarningMath::offlineAmount(c.seconds, c.perSecond, c.coefficient), c.expected)
        << c.seconds << " s at " << c.perSecond << "/s";
}

}  // namespace
}  // namespace eb
