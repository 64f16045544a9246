/*
 * Builds a table from two hand-made estate types and checks its numbers cell by cell, then the
 * text and CSV made from the same table. One type has small prices that can be followed by hand;
 * the other is a copy priced so high that its upgrades run past 64 bits.
 */
#include "sim/CatalogueTable.h"

#include "game/estates/Buiding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace eb {
namespace {

TEST(CatalogueTableTest, PricesPayoutsAndPaybacksAtUnlockAndLevels) {
  Buiding small;
  small.Name = "Stall";
  small.RequireLevel = 3;
  small.Price = 100;
  small.Revenue = 2;
  small.RevenueCoefficient = 1.0f;  // a tick pays level + 2
  Buiding dear = small;
  dear.Name = "Tower";
  dear.Price = 1000000000000000000ULL;  // 10^18: 1.1^50 times it is past 2^64
  const CatalogueTable table({small, dear});
  ASSERT_EQ(table.rows().size(), 2u);
  const auto& stall = table.rows()[0];
  EXPECT_EQ(stall.unlock, 3);
  // Payout is level + 2, so levels 1, 10, 50 and 100 give 3, 12, 52 and 102. Payback is price over
  // added income: 100 / 3 for a new estate, 256 / 1 for an upgrade.
  const struct {
    std::uint64_t price;
    std::uint64_t payout;
    double payback;
  } expected[] = {
      {100, 3, 100.0 / 3.0},  // the first estate
      {256, 12, 256.0},       // 100 grown ten times by 10 %, each step truncated; +1 a tick
      {11366, 52, 11366.0},
      {100, 102, 100.0 / 3.0},  // level 100: the row sells a further estate
  };
  ASSERT_EQ(stall.cells.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stall.cells[i].price, expected[i].price);
    EXPECT_EQ(stall.cells[i].payout, expected[i].payout);
    EXPECT_NEAR(stall.cells[i].payback, expected[i].payback, 1e-9);
    EXPECT_FALSE(stall.cells[i].atCeiling);
  }
  // Ten steps of 10 % bring 10^18 to about 2.6 * 10^18, still below 2^64.
  EXPECT_FALSE(table.rows()[1].cells[1].atCeiling);
  EXPECT_TRUE(table.rows()[1].cells[2].atCeiling) << "level 50 of a 10^18 type";

  std::ostringstream text;
  table.writeText(text);
  EXPECT_NE(text.str().find("2^64-1"), std::string::npos) << text.str();
  std::ostringstream csv;
  table.writeCsv(csv);
  EXPECT_NE(csv.str().find("\"Stall\",3,100,3,"), std::string::npos) << csv.str();
}

}  // namespace
}  // namespace eb
