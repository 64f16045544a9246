/*
 * Checks the arithmetic that turns a roster into two multipliers, with no scene or saved data. The
 * tests fill the public managers list directly and read a revenue coefficient, which starts at 1,
 * and a construction coefficient, which starts at 0. A hired manager who counts adds Revenue +
 * RevenueCoefficient * CurrentLevel.
 */
#include "game/managers/ManagersController.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// The figures are all nonzero, so counting an unhired manager would show up.
std::vector<Manager> sevenUnhired() {
  std::vector<Manager> roster(7);
  for (std::size_t i = 0; i < roster.size(); ++i) {
    roster[i].Revenue = 0.1f * static_cast<float>(i + 1);
    roster[i].RevenueCoefficient = 0.01f;
  }
  return roster;
}

void hire(Manager& m, float revenue, float perLevel, std::int32_t level) {
  m.Revenue = revenue;
  m.RevenueCoefficient = perLevel;
  m.CurrentLevel = level;
  m.areHired = true;
}

TEST(ManagersCoefficient, NobodyHiredIsExactlyNeutral) {
  ManagersController mc;
  mc.managers = sevenUnhired();
  EXPECT_EQ(mc.GetRevenueCoefficient(false), 1.0f);
  EXPECT_EQ(mc.GetRevenueCoefficient(true), 0.0f);
}

TEST(ManagersCoefficient, WorkedExampleWithRevenueAndConstructionManagers) {
  ManagersController mc;
  mc.managers = sevenUnhired();
  hire(mc.managers[0], 0.1f, 0.01f, 3);
  hire(mc.managers[5], 0.2f, 0.02f, 2);
  // Position 0 gives 0.1 + 0.01 * 3 = 0.13 on top of 1; position 5 gives 0.2 + 0.02 * 2 = 0.24
  // with no 1 added.
  EXPECT_FLOAT_EQ(mc.GetRevenueCoefficient(false), 1.13f);
  EXPECT_FLOAT_EQ(mc.GetRevenueCoefficient(true), 0.24f);
}

TEST(ManagersCoefficient, LastTwoPositionsNeverRaiseRevenue) {
  ManagersController mc;
  mc.managers = sevenUnhired();
  hire(mc.managers[5], 0.5f, 0.1f, 10);
  hire(mc.managers[6], 0.5f, 0.1f, 10);
  EXPECT_EQ(mc.GetRevenueCoefficient(false), 1.0f);
  // The construction coefficient depends on position 5 alone.
  hire(mc.managers[0], 0.3f, 0.0f, 1);
  EXPECT_FLOAT_EQ(mc.GetRevenueCoefficient(true), 1.5f);
}

TEST(ManagersCoefficient, ShortRostersDoNotReachPastTheirEnd) {
  ManagersController mc;
  mc.managers.resize(2);
  // Hired, yet neither result moves: in a two-entry roster position 0 is itself one of the last
  // two, and there is no position 5.
  hire(mc.managers[0], 0.5f, 0.0f, 1);
  EXPECT_EQ(mc.GetRevenueCoefficient(false), 1.0f);
  EXPECT_EQ(mc.GetRevenueCoefficient(true), 0.0f);
}

}  // namespace
}  // namespace eb
