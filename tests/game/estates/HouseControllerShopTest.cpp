#include "game/core/StringMath.h"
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

// The controller carries a press out whatever handler called it: it pays only for what it sells,
// and refuses a build while another waits or a type, estate or position that is not there.
TEST_F(HouseControllerShopTest, BuildAndUpgradePayOnlyForWhatTheySell) {
  const std::string shop = "[{\"CurrentLevel\":3,\"Position\":{\"x\":0,\"y\":0}}]";
  start("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "," +
        estateType("Shop", 0, 10, 2.5f, 10.0f, 50, shop) + "]");
  setCoins("1000");
  auto coins = [&] { return StringMath::clearZeros(game().totalCoins); };

  EXPECT_FALSE(houses().upgrade(0, 1, "50")) << "no estate to raise";
  EXPECT_FALSE(houses().upgrade(2, 1, "50")) << "no such type";
  EXPECT_EQ(coins(), "1000");

  ASSERT_TRUE(houses().upgrade(1, 10, "66"));
  EXPECT_EQ(coins(), "976") << "66 paid, then a tick of the estate at its new level (42)";
  EXPECT_EQ(houses().buidings[1].buidingDatas.back().CurrentLevel, 13);
  EXPECT_NE(store().getString("buildingDatas").find("13"), std::string::npos) << "saved at once";
  ASSERT_NE(houseAt(0, 0), nullptr);
  EXPECT_EQ(houseAt(0, 0)->textEarn->text, "+42") << "the estate follows its new level";

  ASSERT_TRUE(houses().build(0, "50")) << "the game's first estate";
  EXPECT_EQ(coins(), "976") << "is free";
  EXPECT_EQ(houses().houseToBuidingIndex, 0);
  EXPECT_FALSE(houses().build(1, "50")) << "another build waits for its slot";
  EXPECT_FALSE(houses().build(-1, "50"));
  EXPECT_EQ(coins(), "976");
}

}  // namespace
}  // namespace eb::test
