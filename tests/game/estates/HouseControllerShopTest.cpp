#include "game/support/ShopScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// At the top level, so that the row sells further builds of the type.
std::string maxedPlacement(int row, int column) {
  return "{\"CurrentLevel\":100,\"Position\":{\"x\":" + std::to_string(row) +
         ",\"y\":" + std::to_string(column) + "}}";
}

using HouseControllerShopTest = ShopTest;

// A floor bought while every slot is taken: the row that said "no free slot" must say so no
// longer, without waiting for the wallet to move.
TEST_F(HouseControllerShopTest, RowsAreRedrawnAfterAFloorIsAdded) {
  std::string full = "[";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) full += std::string(r + c > 0 ? "," : "") + maxedPlacement(r, c);
  full += "]";
  start("[" + estateType("Hut", 0, 0, 0.0f, 10.0f, 50, full) + "]");
  setCoins("10000000");
  row(0).Upgrade->press();  // a second build of the type would have nowhere to go
  ASSERT_EQ(label(0), "No free slot");
  ASSERT_EQ(houses().houseToBuidingIndex, -1);

  const std::string coins = game().totalCoins;
  houses().UnlockNewFloor();
  harness.frames(3);  // the estates come back 0.01 s later; their next tick is a second away
  ASSERT_EQ(houses().houseToBuidingIndex, -1);
  EXPECT_EQ(game().totalCoins, coins);
  EXPECT_NE(label(0), "No free slot");
  EXPECT_NE(label(0), "Tap an\nempty slot");
  EXPECT_TRUE(row(0).Upgrade->interactable) << "the shop sells again";
}

}  // namespace
}  // namespace eb::test
