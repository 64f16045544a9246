/*
 * Checks how managers are hired and trained through the rows of the manager panel. A generated
 * roster and two achievements are put into a building scene, the tests set coins and levels
 * directly, press the row buttons and then read back texts, coins, levels, goals and the save.
 * Since direct writes do not redraw the rows, setCoins() ends with a refresh, and manager fields
 * have to be changed before it is called. Prices and bonus lines are also tested on their own,
 * without a scene.
 */
#include "game/managers/ItemManager.h"

#include "engine/serial/JsonHelper.h"
#include "game/estates/EarningMath.h"
#include "game/managers/Achievements.h"
#include "game/support/BuildingScene.h"
#include "game/support/EnglishTexts.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb::test {
namespace {

// Prices stop at this value instead of wrapping around to a small one.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Seven managers: position i needs level i + 1 and costs 1000; 10 % plus 1 % a level.
std::string shopRoster(int level0 = 0, int level5 = 0) {
  // The result is not a complete JSON value: it closes the roster array and then adds the
  // itemManager member, so it has to be placed where the array's own member name has just been
  // written. Only positions 0 and 5 can start with a level, and areHired is derived from that
  // level so the two never disagree.
  std::string out = "[";
  for (int i = 0; i < 7; ++i) {
    const int level = i == 0 ? level0 : i == 5 ? level5 : 0;
    out += std::string(i > 0 ? "," : "") + "{\"Name\":\"M" + std::to_string(i) +
           "\",\"Sprite\":\"pictures/m" + std::to_string(i) + ".png\",\"JobTitle\":\"Job " +
           std::to_string(i) + "\",\"RequireLevel\":" + std::to_string(i + 1) +
           ",\"CurrentLevel\":" + std::to_string(level) +
           ",\"Price\":1000,\"Revenue\":0.1,\"RevenueCoefficient\":0.01,\"lastHireTime\":0,\"areHired\":" +
           (level > 0 ? "true" : "false") + "}";
  }
  return out +
         "],"
         R"("itemManager":"/Shop/ManagersPanel/List/Content/Row")";
}

// The shipped manager panel, and achievements for hires and training steps.
const std::string kShop = R"(,
  {"name":"Shop","children":[{"prefab":"prefabs/managers-panel.prefab.json","name":"ManagersPanel"}]},
  {"name":"Goals","components":[{"type":"Achievements","fields":{"achieves":[
    {"Name":"hire","Action":2,"Amount":5,"Achieved":0,"Quantity":1,"IsCompleted":false},
    {"Name":"train","Action":3,"Amount":50,"Achieved":0,"Quantity":1,"IsCompleted":false}]}}]})";

class ItemManagerTest : public BuildingTest {
 protected:
  // Levels go into the scene text, so the managers start with them as they would from authored
  // data. The row count is asserted because row() relies on it; a failure there leaves only this
  // helper, not the calling test.
  void open(int level0 = 0, int level5 = 0) {
    ASSERT_TRUE(
        harness.loadText(buildingScene("[]", shopRoster(level0, level5), "", kShop), "managers.scene"))
        << harness.error();
    harness.frames(3);
    ASSERT_EQ(ManagersController::Instance->rows().size(), 7u);
  }
  ItemManager& row(std::size_t i) { return *ManagersController::Instance->rows().at(i); }
  Manager& manager(std::size_t i) { return ManagersController::Instance->managers.at(i); }
  // The default player level 1 unlocks only manager 0, as position i requires level i + 1. That is
  // why the purchase tests work on row 0.
  void setCoins(const std::string& coins, int level = 1) {
    author(game(), {{"totalCoins", coins}, {"currentLevel", level}});
    ManagersController::Instance->RefreshManager();
  }
  bool x10Shown(std::size_t i) { return row(i).UpgradeX10->gameObject().activeSelf(); }
  std::string x10Label(std::size_t i) {
    return row(i).UpgradeX10->gameObject().child(0)->getComponent<Text>()->text;
  }
  // Returns a pointer into the live list, or null for an unknown name, so a new value can be read
  // after each step by asking again.
  const Achieves* goal(const char* name) {
    for (const auto& a : Achievements::Instance->achieves)
      if (a.Name == name) return &a;
    return nullptr;
  }
};

// Each level multiplies the price by 1.5 and drops the fraction before the next step: 1000, 1500,
// 2250, 3375, 5062. Dropping it only at the end would let the base of 1 grow, yet after 50 levels
// it is still 1. Levels below zero count as zero.
TEST(ItemManagerPrice, GrowsByHalfAStepTruncatedAndSaturates) {
  struct Case {
    std::uint64_t base;
    std::int32_t levels;
    std::uint64_t price;
  };
  const Case cases[] = {
      {1000, 0, 1000},
      {1000, 1, 1500},
      {1000, 2, 2250},
      {1000, 3, 3375},
      {1000, 4, 5062},  // 5062.5: the fraction is dropped at every step
      {1000, -3, 1000},
      {3, 1, 4},
      {1, 50, 1},  // 1.5 truncates back to 1
      {0, 10, 0},
      {1000, 200, kMax},
      {1ULL << 63, 1, 13835058055282163712ULL},
      {1ULL << 63, 2, kMax},
      {1000, std::numeric_limits<std::int32_t>::max(), kMax},  // an edited save: no long loop
  };
  for (const Case& c : cases)
    EXPECT_EQ(EarningMath::managerPrice(c.base, c.levels), c.price) << c.base << " at " << c.levels;
}

// The lock is decided first: below the required player level even a manager at level 7 shows as
// locked. Next comes the top level of 200, which hides the price, and only then do the coins
// decide. The level 2 price is 1000 x 1.5 x 1.5 = 2250, and having exactly that much is enough.
TEST_F(ItemManagerTest, RowStatesFollowTheManagerThePlayerAndTheCoins) {
  open();
  struct Case {
    const char* what;
    int playerLevel;
    int managerLevel;
    const char* coins;
    const char* button;
    bool clickable;
    const char* level;
  };
  const Case cases[] = {
      {"locked", 0, 0, "999999", "Require \nlevel 1", false, "Is coming"},
      {"locked though hired", 0, 7, "999999", "Require \nlevel 1", false, "Is coming"},
      {"hire, one coin short", 1, 0, "999", "Hire\n$1,000", false, "Ready"},
      {"hire with exactly the price", 1, 0, "1000", "Hire\n$1,000", true, "Ready"},
      {"hire, the total read with leading zeros", 1, 0, "0001000", "Hire\n$1,000", true, "Ready"},
      {"leading zeros, one coin short", 1, 0, "0000999", "Hire\n$1,000", false, "Ready"},
      {"training with exactly the price", 1, 2, "2250", "Training\n$2,250", true, "Level 2"},
      {"training, one short", 1, 2, "2249", "Training\n$2,250", false, "Level 2"},
      {"top level", 1, 200, "0", "MAX", false, "Level 200"},
      {"beyond the top", 1, 205, "999999", "MAX", false, "Level 205"},
  };
  for (const Case& c : cases) {
    // Set before setCoins(), whose refresh reads it.
    manager(0).CurrentLevel = c.managerLevel;
    setCoins(c.coins, c.playerLevel);
    row(0).UpdateData(-1);
    EXPECT_EQ(row(0).t_Upgrade->text, c.button) << c.what;
    EXPECT_EQ(row(0).Upgrade->interactable, c.clickable) << c.what;
    EXPECT_EQ(row(0).Level->text, c.level) << c.what;
  }
}

TEST_F(ItemManagerTest, TitlePortraitAndBonusLine) {
  // Row 0 at level 3 gives 10 + 3 x 1 = 13 %, row 5 at level 2 gives 12 %. The position also picks
  // the wording: row 5 speaks of building speed, the others checked here of revenue.
  open(3, 2);
  EXPECT_EQ(row(0).Name->text, "Job 0");
  EXPECT_EQ(row(0).Icon->sprite.path, "pictures/m0.png");
  EXPECT_EQ(row(0).Description->text, "+13% revenue per house");
  EXPECT_EQ(row(5).Description->text, "+12% speed building");
  EXPECT_EQ(row(1).Description->text, "+10% revenue per house") << "not hired: the base bonus";
  Manager eighth;
  eighth.Revenue = 0.125f;
  EXPECT_EQ(ItemManager::describe(englishTexts(), eighth, 0), "+12.5% revenue per house");
  // Late levels of the shipped roster's bonuses: whole hundredths, without single precision's
  // seventh digit (0.15 + 68 x 0.01 is 83.00001 as a float).
  struct Case {
    float revenue, coefficient;
    int level;
    const char* shown;
  };
  for (const Case& c : {Case{0.15f, 0.01f, 68, "+83% revenue per house"},
                        Case{0.15f, 0.015f, 65, "+112.5% revenue per house"},
                        Case{0.1f, 0.005f, 199, "+109.5% revenue per house"},
                        Case{0.2f, 0.02f, 200, "+420% revenue per house"}}) {
    Manager m;
    m.Revenue = c.revenue;
    m.RevenueCoefficient = c.coefficient;
    m.CurrentLevel = c.level;
    EXPECT_EQ(ItemManager::describe(englishTexts(), m, 0), c.shown) << c.level;
  }
  // Runs through 4 x 201 combinations. The distance from the dot to the percent sign is one more
  // than the number of decimals, so at most 3 means at most two decimals.
  for (const float coefficient : {0.01f, 0.015f, 0.02f, 0.005f})
    for (int level = 0; level <= 200; ++level) {
      Manager m;
      m.Revenue = 0.15f;
      m.RevenueCoefficient = coefficient;
      m.CurrentLevel = level;
      const std::string shown = ItemManager::describe(englishTexts(), m, 0);
      const std::size_t dot = shown.find('.');
      EXPECT_TRUE(dot == std::string::npos || shown.find('%') - dot <= 3) << shown;
    }
}

// One press has to do all of it: take 1000 of the 5000 coins, set the hired flag and level 1,
// redraw the row, count the goal and save. The factor becomes 1 + 0.1 + 1 x 0.01 = 1.11, so the
// six managers not hired add nothing.
TEST_F(ItemManagerTest, HiringPaysHiresCountsOnceAndSaves) {
  open();
  setCoins("5000");
  ASSERT_TRUE(row(0).Upgrade->interactable);
  row(0).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "4000");
  EXPECT_TRUE(manager(0).areHired);
  EXPECT_EQ(manager(0).CurrentLevel, 1);
  EXPECT_EQ(row(0).t_Upgrade->text, "Training\n$1,500");
  EXPECT_EQ(row(0).Level->text, "Level 1");
  EXPECT_FALSE(x10Shown(0)) << "hiring arms no ten-level offer";
  ASSERT_NE(goal("hire"), nullptr);
  EXPECT_EQ(goal("hire")->Achieved, 1) << "one hire, whatever the roster position";
  auto saved = JsonHelper::FromJson<Manager>(store().getString("managerDatas"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE((*saved)[0].areHired);
  EXPECT_FLOAT_EQ(ManagersController::Instance->GetRevenueCoefficient(false), 1.11f);
}

// The offer costs ten times the step just paid, 15,000 after the 1500 step, not the sum of the
// next ten prices. Counted from the first press, it would vanish at 5 s; the second press at 4 s
// moves that to 9 s, so it is still there at 8 s and gone at 9.1 s.
TEST_F(ItemManagerTest, ATrainingStepOffersTenLevelsAtTenTimesItsPriceForFiveSeconds) {
  open(1);
  setCoins("10000000");
  row(0).Upgrade->press();  // level 1 -> 2 for 1500
  EXPECT_EQ(manager(0).CurrentLevel, 2);
  EXPECT_EQ(game().totalCoins, "9998500");
  ASSERT_TRUE(x10Shown(0));
  EXPECT_EQ(x10Label(0), "x10\n$15,000");
  EXPECT_EQ(goal("train")->Achieved, 1);

  runUntil(now() + 4.0);
  row(0).Upgrade->press();  // level 2 -> 3 for 2250: armed again, for five more seconds
  EXPECT_EQ(x10Label(0), "x10\n$22,500");
  runUntil(now() + 4.0);
  ASSERT_TRUE(x10Shown(0));

  // The offer keeps the price it was armed with, and ten levels count as one step.
  row(0).UpgradeX10->press();
  // Level 3 plus ten. Two single steps and this purchase make 3 for the goal, where counting
  // levels would give 12.
  EXPECT_EQ(manager(0).CurrentLevel, 13);
  EXPECT_EQ(game().totalCoins, std::to_string(9998500 - 2250 - 22500));
  EXPECT_EQ(goal("train")->Achieved, 3);
  EXPECT_TRUE(x10Shown(0)) << "a ten-level purchase does not restart the hiding routine";
  runUntil(now() + 1.1);
  EXPECT_FALSE(x10Shown(0));
}

TEST_F(ItemManagerTest, TheOfferGoesWhenCoinsFallBelowTenTimesThePriceOrThePanelCloses) {
  open(1);
  setCoins("20000");
  row(0).Upgrade->press();  // 1500 paid, 18500 left >= 15000
  ASSERT_TRUE(x10Shown(0));
  // The wallet is refilled, yet the offer still goes, because the redraw compares the coins with
  // ten times the price of the level now reached.
  setCoins("20000");  // next price 2250: ten times is 22500, more than the wallet
  EXPECT_FALSE(x10Shown(0));

  setCoins("1000000");
  row(0).Upgrade->press();
  ASSERT_TRUE(x10Shown(0));
  // Both calls are needed: closing withdraws the offer, and reopening shows that it does not come
  // back with the panel.
  harness.find("/Shop/ManagersPanel")->setActive(false);
  harness.find("/Shop/ManagersPanel")->setActive(true);
  EXPECT_FALSE(x10Shown(0)) << "closing the panel withdraws the offer";
}

TEST_F(ItemManagerTest, TenLevelsFromLevel195ReachMax) {
  open(195);
  // The price has long reached its 64-bit maximum at this level, and ten times that no longer fits
  // 64 bits. Thirty nines are more than enough, so the coins cannot be what stops the purchase.
  setCoins(std::string(30, '9'));
  // Arms the offer directly. A real training step would first move the manager from 195 to 196.
  row(0).CheckX10Upgrade("10");
  row(0).UpgradeX10->press();
  // The ten levels are not cut off at 200; the row shows MAX for anything from 200 upwards.
  EXPECT_EQ(manager(0).CurrentLevel, 205);
  EXPECT_EQ(row(0).t_Upgrade->text, "MAX");
  EXPECT_FALSE(row(0).Upgrade->interactable);
}

// The level is the largest 32-bit value, so adding ten must leave it where it is. A wrap would
// make it negative and pull the revenue factor below 1, which the last check would catch.
TEST_F(ItemManagerTest, AnEditedLevelAtTheTopOfTheRangeStaysDefined) {
  open(std::numeric_limits<std::int32_t>::max());
  setCoins(std::string(40, '9'));
  EXPECT_EQ(row(0).t_Upgrade->text, "MAX");
  EXPECT_EQ(row(0).NextBuildPrice(), std::to_string(kMax));
  row(0).CheckX10Upgrade("10");
  row(0).UpgradeX10->press();
  EXPECT_EQ(manager(0).CurrentLevel, std::numeric_limits<std::int32_t>::max()) << "no wrap";
  EXPECT_GT(ManagersController::Instance->GetRevenueCoefficient(false), 1.0f);
}

// The tap goes to the control inside the panel prefab, so this also covers the connection between
// that control and the panel it hides.
TEST_F(ItemManagerTest, TheCloseControlHidesThePanel) {
  open();
  ASSERT_TRUE(harness.tap("/Shop/ManagersPanel/Close")) << harness.error();
  EXPECT_EQ(harness.active("/Shop/ManagersPanel"), false);
}

}  // namespace
}  // namespace eb::test
