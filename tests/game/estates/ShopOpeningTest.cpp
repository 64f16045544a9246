// The shop as the player opens it: at the first row that sells something the wallet covers,
// with badges on the shop's tab and the manager button while something there is affordable.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/managers/Achievements.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ManagersController.h"
#include "game/services/AffordableBadge.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

constexpr const char* kTab = "/Canvas/LowerMenu/Tab";
constexpr const char* kShopBadge = "/Canvas/LowerMenu/Tab/Badge";

class ShopOpeningTest : public ::testing::Test {
 protected:
  ShopOpeningTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}

  // The shipped game at level 30: the first three types stand at level 99 on the ground floor,
  // the fourth is not built yet. The wallet is empty.
  void start() {
    PreferenceStore& p = *harness.prefs();
    p.setInt("tutorial1", 1);
    p.setInt("tutorial2", 1);
    p.setInt("currentLevel", 30);
    p.setString("buildingDatas",
                R"({"Items":[{"buidingDatas":[{"CurrentLevel":99,"Position":{"x":0,"y":0}}]},)"
                R"({"buidingDatas":[{"CurrentLevel":99,"Position":{"x":0,"y":1}}]},)"
                R"({"buidingDatas":[{"CurrentLevel":99,"Position":{"x":0,"y":2}}]}]})");
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
    Achievements::Instance->achieves.clear();  // no rewards in the way
  }
  ItemHouse& row(std::size_t i) { return *HouseController::Instance->rows().at(i); }
  void give(const std::string& coins) { GameManager::Instance->AddCoins(coins, false, true); }
  void spendAll() { GameManager::Instance->AddCoins(GameManager::Instance->totalCoins, true, false); }
  ScrollView& list() { return *harness.component<ScrollView>("/Canvas/LowerMenu/Shop"); }
  // How far the row's top stands below the top of the shop's list, in canvas units.
  float belowTop(std::size_t i) {
    const Rect r = row(i).gameObject().worldRect();
    const Rect v = list().viewportRect();
    return (v.y + v.h) - (r.y + r.h);
  }
  void openShop() {
    ASSERT_TRUE(harness.tap(kTab)) << harness.error();
    harness.advance(0.5);
  }
  void closeShop() {
    ASSERT_TRUE(harness.tap("/Canvas/LowerMenu/Close")) << harness.error();
    harness.advance(0.5);
  }

  TestHarness harness;
};

TEST_F(ShopOpeningTest, OpensAtTheFirstRowTheWalletCoversWhereverItWasLeft) {
  start();
  const std::string build = row(3).NextBuildPrice();
  for (std::size_t i = 0; i < 3; ++i)
    ASSERT_GT(std::stod(row(i).NextBuildPrice()), std::stod(build)) << "the upgrades cost more";
  give(build);
  EXPECT_EQ(HouseController::Instance->firstAffordableRow(), &row(3));
  openShop();
  EXPECT_NEAR(belowTop(3), 0.0f, 1.0f);

  // Scrolled to the end and closed; with nothing affordable it opens at the top.
  list().setVerticalNormalizedPosition(0.0f);
  closeShop();
  spendAll();
  EXPECT_EQ(HouseController::Instance->firstAffordableRow(), nullptr);
  openShop();
  EXPECT_NEAR(belowTop(0), 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(list().verticalNormalizedPosition(), 1.0f);
}

TEST_F(ShopOpeningTest, TheShopTabShowsABadgeWhileSomethingIsAffordable) {
  start();
  spendAll();
  harness.advance(0.3);
  EXPECT_EQ(harness.active(kShopBadge), false) << "an empty wallet buys nothing here";
  give(row(3).NextBuildPrice());
  harness.advance(0.5);
  EXPECT_EQ(harness.active(kShopBadge), true);
  spendAll();
  harness.advance(0.3);
  EXPECT_EQ(harness.active(kShopBadge), false);

  // A type above the player's level is no offer, however full the wallet.
  test::author(*GameManager::Instance, {{"currentLevel", 0}});
  give(row(1).NextBuildPrice());
  EXPECT_FALSE(row(1).affordable());
}

TEST_F(ShopOpeningTest, TheManagerBadgeFollowsTheRosterPrices) {
  start();
  ASSERT_FALSE(ManagersController::Instance->rows().empty());
  const ItemManager& first = *ManagersController::Instance->rows().front();
  spendAll();  // what the estates paid so far
  EXPECT_FALSE(ManagersController::Instance->anyAffordable());
  give(first.NextBuildPrice());
  EXPECT_TRUE(ManagersController::Instance->anyAffordable());
  GameObject* button = harness.find("/Canvas/TopBar/Managers");
  ASSERT_NE(button, nullptr);
  button->setActive(true);
  harness.advance(0.5);
  EXPECT_EQ(harness.active("/Canvas/TopBar/Managers/Badge"), true);
  spendAll();  // the estates pay a hire within a fraction of a second, so asked at once
  EXPECT_FALSE(button->getComponent<AffordableBadge>()->somethingAffordable());
}

}  // namespace
}  // namespace eb
