/*
 * Runs estates of a loaded building scene through construction, timed ticks, taps and auto-taps,
 * and checks what reaches the wallet, the saved record and the widgets. Most tests author a
 * one-type catalogue with estateType, load it with start, fetch the estate by row and column with
 * houseAt, and then move the clock. An estate's level lives in the controller's buidingDatas, not
 * in the test's House pointer, so tests read or edit that record and expect the House to follow.
 * Coins arrive in whole ticks, so the expected totals are exact tick counts.
 */
#include "game/estates/House.h"

#include "engine/ui/Text.h"
#include "game/support/BuildingScene.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class HouseTest : public BuildingTest {};

// Revenue 5, no coefficient: every payout of a built estate is 5 coins.
const std::string kUnderConstruction =
    "[" + estateType("Kiosk", 0, 5, 0.0f, 10.0f, 100, R"([{"CurrentLevel":-1,"Position":{"x":0,"y":0}}])") +
    "]";

// The samples sit 0.05 s either side of the ten-second mark, half of one 0.1 s step, so finishing
// a step early or a step late fails.
TEST_F(HouseTest, ConstructionOfTenSecondsTakesAHundredStepsThenPaysTwoTicks) {
  start(kUnderConstruction);
  House* house = houseAt(0, 0);
  ASSERT_NE(house, nullptr);
  const double t0 = now();
  EXPECT_EQ(game().totalCoins, "0");

  runUntil(t0 + 9.95);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, -1);
  EXPECT_EQ(game().totalCoins, "0") << "an estate under construction earns nothing by itself";

  runUntil(t0 + 10.05);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, 1);
  EXPECT_EQ(game().totalCoins, "10") << "completion pays two ticks at once";
  // The finished level must be in the saved JSON as well as in memory, or a reload would find the
  // estate still at -1.
  EXPECT_NE(store().getString("buildingDatas").find("\"CurrentLevel\":1"), std::string::npos);

  // From here on one tick a second: the finishing routine must have ended.
  runUntil(t0 + 11.05);
  // 10 coins from completion plus one tick of 5 make 15, and two more seconds make 25. A finishing
  // routine still running would pay on top of the timed tick and overshoot.
  EXPECT_EQ(game().totalCoins, "15");
  runUntil(t0 + 13.05);
  EXPECT_EQ(game().totalCoins, "25");
}

// Ten seconds less a quarter is 7.5 s, but the sliver left after step 75 costs one more step, so
// the end falls at 7.6 s. The samples at 7.55 and 7.65 bracket it.
TEST_F(HouseTest, ConstructionManagerShortensTenSecondsToSeventySixSteps) {
  // A quarter off gives 7.5 s, but 75 steps of 0.1 in single precision leave a sliver above 0.
  const std::string managers = roster(0.25f);
  start(kUnderConstruction, managers);
  // Hiring before the estate exists would need the shop; rebuild the estate with the manager hired.
  ManagersController::Instance->Hire(5);
  houses().RefreshHouse(Vec2{0, 0});
  // Read after the rebuild, because the shortened construction is timed from there and not from
  // the start of the scene.
  const double t0 = now();
  runUntil(t0 + 7.55);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, -1);
  runUntil(t0 + 7.65);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, 1);
}

// A bonus of 1.0 leaves 10 x (1 - 1) = 0 s and a bonus of 1.5 leaves -5 s. Both must finish in the
// first frame, so a negative remainder has to count as done.
TEST_F(HouseTest, AConstructionManagerAtACoefficientOfOneOrMoreBuildsAtOnce) {
  // From level 180 the shipped construction manager takes the whole construction time off.
  for (float bonus : {1.0f, 1.5f}) {
    // Each bonus loads the scene into its own harness, so the estate begins again at level -1
    // instead of keeping the level reached in the previous pass.
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    ASSERT_TRUE(h.loadText(buildingScene(kUnderConstruction, roster(bonus)), "scene")) << h.error();
    h.frames(3);
    ManagersController::Instance->Hire(5);
    HouseController::Instance->RefreshHouse(Vec2{0, 0});
    h.frames(1);
    EXPECT_EQ(HouseController::Instance->buidings[0].buidingDatas[0].CurrentLevel, 1) << bonus;
    EXPECT_NE(h.prefs()->getString("buildingDatas").find("\"CurrentLevel\":1"), std::string::npos) << bonus;
    // The sum paid so far is read, not assumed. What is checked is the growth over two seconds:
    // two ticks of 5, so 10 more.
    const std::string paid = GameManager::Instance->totalCoins;
    h.advance(2.0);
    EXPECT_EQ(GameManager::Instance->totalCoins, std::to_string(std::stoi(paid) + 10))
        << "earning each second";
  }
}

TEST_F(HouseTest, BuiltEstateShowsItsLevelAndEarningAndPaysAtOnce) {
  // Revenue 10, 2.5 a level, level 4: 20 a tick.
  start("[" + estateType("Shop", 0, 10, 2.5f, 5.0f, 100, R"([{"CurrentLevel":4,"Position":{"x":1,"y":2}}])") +
        "]");
  House* house = houseAt(1, 2);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->EarnPerSeconds(), 20u);
  EXPECT_EQ(house->textEarn->text, "+20");
  EXPECT_EQ(house->GFX->sprite.path, "pictures/a.png");
  EXPECT_TRUE(house->GFX->gameObject().activeSelf());
  EXPECT_FALSE(house->AccBuidling->activeSelf());
  EXPECT_EQ(game().totalCoins, "20") << "binding a built estate pays one tick at once";

  // The multipliers are set after the estate was bound, so the first tick stays at a plain 20. The
  // tap then pays 20 x 2 x 3 = 120.
  author(game(), {{"bossterBill", 2.0f}, {"xxProfit", 3.0f}});
  house->OnClick(false);
  EXPECT_EQ(game().totalCoins, "140");  // 20 + 120
}

// The picture is that of the highest step already reached. Levels 9 and 10, and 24 and 25, stand
// on both sides of a change, and 400 shows that the last step has no upper end.
TEST_F(HouseTest, PictureFollowsTheLevel) {
  start("[" + estateType("Shop", 0, 1, 1.0f, 5.0f, 100, R"([{"CurrentLevel":1,"Position":{"x":0,"y":0}}])") +
        "]");
  House* house = houseAt(0, 0);
  ASSERT_NE(house, nullptr);
  struct Case {
    int level;
    const char* picture;
  };
  const Case cases[] = {{1, "pictures/a.png"},  {9, "pictures/a.png"},  {10, "pictures/b.png"},
                        {24, "pictures/b.png"}, {25, "pictures/c.png"}, {400, "pictures/c.png"}};
  for (const Case& c : cases) {
    houses().buidings[0].buidingDatas[0].CurrentLevel = c.level;
    // Writing the level into the record does not redraw the estate; UpdateData makes it choose its
    // picture again.
    house->UpdateData(0, 0);
    EXPECT_EQ(house->GFX->sprite.path, c.picture) << "level " << c.level;
  }
  // With the first step at level 1, an estate under construction has no picture.
  houses().buidings[0].buidingUpgrades[0].UpgradeLevel = 1;
  houses().buidings[0].buidingDatas[0].CurrentLevel = -1;
  house->UpdateData(0, 0);
  // The loop left pictures/c.png on the sprite, so finding no matching step has to clear the
  // picture and not just skip the change.
  EXPECT_TRUE(house->GFX->sprite.empty());
}

TEST_F(HouseTest, PlayerTapPaysOneTickAndALevelPoint) {
  start("[" + estateType("Shop", 0, 7, 0.0f, 5.0f, 100, R"([{"CurrentLevel":1,"Position":{"x":0,"y":1}}])") +
        "]");
  House* house = houseAt(0, 1);
  ASSERT_NE(house, nullptr);
  // Taken after start, which keeps anything the first tick added to the progress out of the count.
  const std::uint64_t points = game().totalLevelProcess;
  house->OnClick(true);
  // 7 coins came from binding the estate and 7 from the tap. The progress rises by 8: the 7 earned
  // and one point for the tap itself.
  EXPECT_EQ(game().totalCoins, "14");
  EXPECT_EQ(game().totalLevelProcess, points + 7 + 1);
  EXPECT_EQ(store().getString("totalLevelProcess"), std::to_string(points + 8));
}

TEST_F(HouseTest, TapControlOfTheTemplateIsBoundToThePlayersTap) {
  start("[" + estateType("Shop", 0, 7, 0.0f, 5.0f, 100, R"([{"CurrentLevel":1,"Position":{"x":0,"y":0}}])") +
        "]");
  House* house = houseAt(0, 0);
  ASSERT_NE(house, nullptr);
  auto* button = house->gameObject().find("Tap")->getComponent<Button>();
  ASSERT_NE(button, nullptr);
  const std::uint64_t points = game().totalLevelProcess;
  button->press();
  // The same rise of 8 as a direct OnClick(true), which shows that the button is wired to the
  // player's kind of tap.
  EXPECT_EQ(game().totalLevelProcess, points + 8);
}

// An estate at level -1 earns 2 + 1.0 x (-1) = 1 coin a tick, so the wallet simply counts ticks: 4
// a second for 10 s gives 40.
TEST_F(HouseTest, AutoTapPaysFourtyExtraTicksAndASecondCallReplacesTheFirst) {
  // Under construction for a long time: only the auto-taps pay, at the level -1 earning of 1.
  start(
      "[" +
      estateType(
          "Kiosk", 0, 2, 1.0f, 1000.0f, 100,
          R"([{"CurrentLevel":-1,"Position":{"x":0,"y":0}},{"CurrentLevel":-1,"Position":{"x":0,"y":1}}])") +
      "]");
  House* first = houseAt(0, 0);
  House* second = houseAt(0, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  const double t0 = now();
  first->AutoTap(10.0f, 4);
  // Two seconds past the end of the auto-tap, so a routine that overran its duration would show up
  // in the total.
  runUntil(t0 + 12.0);
  EXPECT_EQ(game().totalCoins, "40");

  second->AutoTap(10.0f, 4);
  runUntil(t0 + 17.1);
  second->AutoTap(2.0f, 1);  // the first 21 ticks were paid at 0, 0.25, ... 5.0 s
  runUntil(t0 + 30.0);
  // 40 from the first estate, 21 from the interrupted run and 2 from its replacement, at one a
  // second for 2 s. Had the interrupted run gone on to its end, the total would be 82.
  EXPECT_EQ(game().totalCoins, "63");
}

TEST_F(HouseTest, AutoTapWithoutARateDoesNothing) {
  start("[" +
        estateType("Kiosk", 0, 2, 1.0f, 1000.0f, 100, R"([{"CurrentLevel":-1,"Position":{"x":0,"y":0}}])") +
        "]");
  House* house = houseAt(0, 0);
  ASSERT_NE(house, nullptr);
  // Taps come one second divided by the rate apart, 0.25 s at a rate of 4. A rate of 0 gives no
  // such interval and -3 a negative one, so both calls must return without a tap.
  house->AutoTap(5.0f, 0);
  house->AutoTap(5.0f, -3);
  harness.advance(1.0);
  EXPECT_EQ(game().totalCoins, "0");
}

TEST_F(HouseTest, FloatingEarnLabelRisesAndGoesWithinASecond) {
  // Under construction, so no timed tick adds labels of its own.
  start("[" +
        estateType("Shop", 0, 3, 0.0f, 100.0f, 100, R"([{"CurrentLevel":-1,"Position":{"x":0,"y":0}}])") +
        "]");
  House* house = houseAt(0, 0);
  ASSERT_NE(house, nullptr);
  GameObject* parent = house->textEarn->gameObject().parent();
  const std::size_t before = parent->childCount();
  house->OnClick(false);
  ASSERT_EQ(parent->childCount(), before + 1);
  // The new label is the last child, so its index equals the child count from before the tap.
  GameObject* label = parent->child(before);
  EXPECT_EQ(label->getComponent<Text>()->text, "+3");
  // The label must be visible unless fxEarn itself is hidden in the hierarchy.
  EXPECT_TRUE(label->activeInHierarchy() || !house->fxEarn->activeInHierarchy());
  harness.advance(0.5);
  EXPECT_GT(label->rect().anchoredPosition.y, 10.0f);
  EXPECT_LT(label->rect().anchoredPosition.y, 90.0f);
  harness.advance(0.6);
  // After 1.1 s the label is removed from the parent, not merely hidden; otherwise each payout
  // would leave one more child behind.
  EXPECT_EQ(parent->childCount(), before);
}

}  // namespace
}  // namespace eb::test
