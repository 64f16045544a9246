// The shipped content's first hour, played by the greedy bot with no taps and adverts skipped:
// a content edit that breaks the flow fails here. docs/balance.md has the figures of the whole
// first day and how the catalogue was tuned.
#include "sim/Simulation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eb {
namespace {

TEST(ShippedPacingTest, TheFirstHourKeepsBuyingGrowingAndEarning) {
  SimOptions o;
  o.hours = 1.0;
  o.strategy = "greedy";
  o.out = (std::filesystem::temp_directory_path() / "eb-sim-shipped").string();
  Simulation sim(o, EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  const PacingReport& report = sim.report();

  // Never a minute without a purchase.
  EXPECT_LT(report.longestWait(3600.0), 60.0);

  // There is always something worth buying: the best offer pays back within ten minutes.
  for (const auto& row : sim.timeline().rows()) EXPECT_LT(row.bestPayback, 600.0) << "minute " << row.minute;

  // Income grows in every ten minutes of the hour.
  double previous = 0.0;
  for (int minute = 10; minute <= 60; minute += 10) {
    const auto* row = sim.timeline().atMinute(minute);
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->income, previous) << "minute " << minute;
    previous = row->income;
  }

  // After the first ten minutes the estates earn most of the coins; gifts and the lump-sum
  // booster the rest.
  double earned = 0.0;
  double other = 0.0;
  for (const auto& row : sim.timeline().rows()) {
    if (row.minute <= 10) continue;
    earned += row.earned;
    other += row.gifts + row.boosters;
  }
  EXPECT_GE(earned, other);

  // The level-20 floor within the hour.
  EXPECT_EQ(report.floorTimes().count(3), 1u);
}

}  // namespace
}  // namespace eb
