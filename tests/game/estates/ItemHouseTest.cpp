/*
 * Drives the rows of the estate shop with presses, wallet changes and edited records, and checks
 * each row's label, tint and price and the coins a press takes. Row i belongs to catalogue type i,
 * and the last estate placed for that type decides whether the row sells a build, sells a level or
 * offers to finish a construction. A paid build sets houseToBuidingIndex and waits there until a
 * free slot is tapped. Setting the wallet with setCoins also redraws the rows, so tests that
 * change a record or a catalogue value call it before reading a label.
 */
#include "game/estates/ItemHouse.h"

#include "game/core/StringMath.h"
#include "game/estates/EarningMath.h"
#include "game/support/ShopScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb::test {
namespace {

// Expected tint of the button: green for a build, blue for an upgrade, red for an acceleration. A
// price that is not covered keeps the tint and shows in the button not being clickable.
const Color kBuild{0.0f, 1.0f, 0.0f, 1.0f};
const Color kUpgrade{0.0f, 0.0f, 1.0f, 1.0f};
const Color kAcceleration{1.0f, 0.0f, 0.0f, 1.0f};

// Writes one placed estate as JSON, with the row in x and the column in y: placed(3, 1, 2) gives
// level 3 at x 1, y 2. Level -1 stands for an estate under construction. The caller adds the
// brackets and commas of the array.
std::string placed(int level, int row, int column) {
  return "{\"CurrentLevel\":" + std::to_string(level) + ",\"Position\":{\"x\":" + std::to_string(row) +
         ",\"y\":" + std::to_string(column) + "}}";
}

// One type per row state. Estates that earn nothing keep the wallet where a test puts it.
const std::string kStates =
    "[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "," +                            // 0: free first estate
    estateType("Bakery", 0, 2, 2.0f, 10.0f, 300) + "," +                               // 1: first build
    estateType("Tower", 5, 9, 1.0f, 10.0f, 1000) + "," +                               // 2: locked
    estateType("Shop", 0, 10, 2.5f, 10.0f, 50, "[" + placed(3, 0, 0) + "]") + "," +    // 3: upgrade
    estateType("Hotel", 0, 0, 0.0f, 10.0f, 50, "[" + placed(100, 0, 1) + "]") + "," +  // 4: maxed
    estateType("Mall", 0, 0, 0.0f, 1000.0f, 50, "[" + placed(-1, 0, 2) + "]") + "]";   // 5: building

class ItemHouseTest : public ShopTest {
 protected:
  Color tintOf(std::size_t i) { return row(i).Upgrade->gameObject().getComponent<Image>()->color; }
  bool clickable(std::size_t i) { return row(i).Upgrade->interactable; }
  bool x10Shown(std::size_t i) { return row(i).UpgradeX10->gameObject().activeSelf(); }
  // The offer's text sits on the first child of its button, not on the button object.
  std::string x10Label(std::size_t i) {
    return row(i).UpgradeX10->gameObject().child(0)->getComponent<Text>()->text;
  }
  // Returns a reference, so a test can write the level through it. The type must have at least one
  // estate, since back() on an empty vector is undefined.
  BuidingData& lastOf(std::size_t type) { return houses().buidings.at(type).buidingDatas.back(); }
};

TEST_F(ItemHouseTest, RowStatesFollowTheTypeThePlayerAndTheCoins) {
  start(kStates);
  ASSERT_EQ(houses().rows().size(), 6u);
  struct Case {
    const char* what;
    const char* coins;
    std::size_t row;
    const char* button;
    bool clickable;
    const char* level;
    const char* description;
    Color tint;
  };
  // A locked row sets no tint, so its button must still have the colour it had before any state
  // was drawn.
  const Color untouched{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f};
  // At 0 coins row 0 is free although other types already have estates; with 10 coins it asks for
  // its 50, and row 1 is not free even at 0. A price is covered from equality on: 300 buys, 299
  // does not. The Shop's 66 is 50 grown three levels (55, 60, 66), and its 17 is 10 + 2.5 x 3 =
  // 17.5 with the fraction dropped.
  const Case cases[] = {
      {"new game: the first estate is free", "0", 0, "Build", true, "Plan", "", kBuild},
      {"a few coins below the price", "10", 0, "Build\n$50", false, "Plan", "", kBuild},
      {"zero coins, price not covered", "0", 1, "Build\n$300", false, "Plan", "", kBuild},
      {"one coin short", "299", 1, "Build\n$300", false, "Plan", "", kBuild},
      {"exactly the price", "300", 1, "Build\n$300", true, "Plan", "", kBuild},
      {"locked below the required level", "1000000", 2, "Require \nlevel 5", false, "Plan", "", untouched},
      {"upgrade covered", "66", 3, "Upgrade\n$66", true, "Level 3", "Earn $17 per seconds", kUpgrade},
      {"upgrade short", "65", 3, "Upgrade\n$66", false, "Level 3", "Earn $17 per seconds", kUpgrade},
      {"maxed: a further estate", "631490", 4, "Build\n$631,490", true, "Level 100", "Earn $0 per seconds",
       kBuild},
      {"maxed, short", "631489", 4, "Build\n$631,490", false, "Level 100", "Earn $0 per seconds", kBuild},
      {"under construction, whatever the coins", "0", 5, "Accelerate", true, "Building", "", kAcceleration},
  };
  for (const Case& c : cases) {
    // All cases share one scene and run in order, so a row must also leave a state again, as row 3
    // does when its coins fall from 66 to 65.
    setCoins(c.coins);
    EXPECT_EQ(label(c.row), c.button) << c.what;
    EXPECT_EQ(clickable(c.row), c.clickable) << c.what;
    EXPECT_EQ(row(c.row).Level->text, c.level) << c.what;
    EXPECT_EQ(row(c.row).Description->text, c.description) << c.what;
    EXPECT_EQ(tintOf(c.row), c.tint) << c.what;
    EXPECT_FALSE(x10Shown(c.row)) << c.what << ": only a single upgrade offers ten levels";
  }
  EXPECT_EQ(row(3).Name->text, "Shop");
  EXPECT_EQ(row(3).Icon->sprite.path, "pictures/c.png") << "the last picture step is the icon";
}

TEST_F(ItemHouseTest, NextBuildPriceGrowsTenPercentALevelWithTheFractionDropped) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000) + "]");
  EXPECT_EQ(row(0).NextBuildPrice(), "1000") << "first build";
  // An empty record gives the type a last estate, whose level the loop then sets.
  houses().buidings[0].buidingDatas.push_back(BuidingData{});
  // Levels -1 and 0 keep the base price, as growth starts at level 1. At level 4 the step from
  // 1331 gives 1464.1, kept as 1464, and level 5 grows from that 1464 to 1610.
  const std::pair<int, const char*> table[] = {{-1, "1000"}, {0, "1000"},       {1, "1100"},
                                               {2, "1210"},  {3, "1331"},       {4, "1464"},
                                               {5, "1610"},  {100, "13744409"}, {105, "22135510"}};
  for (const auto& [level, price] : table) {
    lastOf(0).CurrentLevel = level;
    // The level was written without a redraw, so the price must come from the record as it is now
    // and not from the last drawing.
    EXPECT_EQ(row(0).NextBuildPrice(), price) << "level " << level;
  }
  // The 32-bit steps saturate at the top of the 64-bit range, and a price that no longer
  // moves is reached at once even for the largest level a save can hold.
  const std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  // Ten steps multiply by about 2.59, which takes half of the range past its top; the result must
  // stop there and not wrap round to a small price.
  EXPECT_EQ(EarningMath::estatePrice(top / 2, 10), top);
  // 1 x 1.1 is 1.1 and drops back to 1, so the price stands still from the first step and the
  // million levels need no million steps.
  EXPECT_EQ(EarningMath::estatePrice(1, 1000000), 1u);
  EXPECT_EQ(EarningMath::estatePrice(0, 5), 0u);
}

TEST_F(ItemHouseTest, ThreeEstatesOfATypeShowTheirCountBeforeTheLevel) {
  start("[" +
        estateType("Shop", 0, 0, 0.0f, 10.0f, 50,
                   "[" + placed(100, 0, 0) + "," + placed(100, 0, 1) + "," + placed(7, 0, 2) + "]") +
        "]");
  EXPECT_EQ(row(0).Level->text, "3/3 Level 7");
  // 50 grows through 55, 60, 66, 72, 79 and 86 to 94. Dropping the fraction once at the end would
  // give 97, so this also pins the rounding at each level.
  EXPECT_EQ(row(0).NextBuildPrice(), "94") << "the last estate sets the price";

  // Records replaced under the row (a save read back) with the last level unchanged.
  auto& datas = houses().buidings[0].buidingDatas;
  // The count goes from three to two while the last level stays 7, so a row that compares just the
  // level would keep the old "3/3".
  datas.erase(datas.begin());
  houses().RefreshMenuHouse();
  EXPECT_EQ(row(0).Level->text, "2/2 Level 7");
}

// Follows a build through its two halves: the press pays and marks the empty slots, and the tap on
// a slot creates the record. Between them houseToBuidingIndex holds the type that waits for a
// slot.
TEST_F(ItemHouseTest, BuildingPaysThePriceAndStartsConstructMode) {
  start(kStates);
  setCoins("0");
  row(0).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "0") << "the first estate of the game is free";
  EXPECT_EQ(houses().houseToBuidingIndex, 0);
  EXPECT_TRUE(handle(1, 0).receivesPointer()) << "empty slots take the tap";
  EXPECT_FALSE(handle(0, 0).receivesPointer()) << "occupied slot";
  EXPECT_EQ(label(0), "Tap an\nempty slot");
  EXPECT_FALSE(clickable(0)) << "paid once, placed once";

  tapAt(centre(1, 3));
  ASSERT_EQ(houses().buidings[0].buidingDatas.size(), 1u);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].Position, (Vec2{1.0f, 3.0f}));
  // The new record begins under construction, so the row goes straight from asking for a slot to
  // offering the acceleration.
  EXPECT_EQ(label(0), "Accelerate");

  // Row 1 has a price even for its first estate: 300 - 300 leaves 0.
  setCoins("300");
  row(1).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "0") << "a further type is paid for";
  EXPECT_EQ(houses().houseToBuidingIndex, 1);
}

TEST_F(ItemHouseTest, AWalletWithLeadingZerosIsComparedByValue) {
  // A spend redraws the rows while the total still reads "0001"; a price of 50 must not look
  // covered by it because it has fewer digits.
  start(kStates);
  setCoins("1000");
  game().AddCoins("999", true, false);
  // Checked with no further setCoins, because the drawing under test is the one made during the
  // spend. Compared by length, the four digits of "0001" would beat both "300" and "50".
  EXPECT_FALSE(clickable(1)) << "300 against one coin";
  EXPECT_FALSE(clickable(0)) << "50 against one coin";
  EXPECT_EQ(label(0), "Build\n$50");
  EXPECT_FALSE(clickable(3)) << "66 against one coin";
  // The leading zeros are gone from the total once the spend has returned.
  EXPECT_EQ(game().totalCoins, "1");
}

TEST_F(ItemHouseTest, ASingleUpgradeOffersTenLevelsForFiveSeconds) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(1, 0, 0) + "]") + "]");
  setCoins("1000000");
  ASSERT_EQ(label(0), "Upgrade\n$1,100");
  EXPECT_FALSE(x10Shown(0));

  // Read just before the press, since the five seconds of the offer run from it.
  const double first = now();
  row(0).Upgrade->press();
  EXPECT_EQ(lastOf(0).CurrentLevel, 2);
  EXPECT_EQ(game().totalCoins, "998900");
  EXPECT_EQ(label(0), "Upgrade\n$1,210");
  ASSERT_TRUE(x10Shown(0));
  EXPECT_EQ(x10Label(0), "x10\n$11,000") << "ten times the level just bought";
  EXPECT_NE(store().getString("buildingDatas").find("\"CurrentLevel\":2"), std::string::npos);

  // A second single upgrade restarts the five seconds at the new price.
  runUntil(first + 3.0);
  ASSERT_TRUE(x10Shown(0));
  const double second = now();
  row(0).Upgrade->press();
  EXPECT_EQ(x10Label(0), "x10\n$12,100");
  // Half a second past the end of the first offer. If its routine were still running beside the
  // new one, the button would already be hidden.
  runUntil(first + 5.5);
  EXPECT_TRUE(x10Shown(0)) << "restarted by the second upgrade";
  runUntil(second + 4.9);
  EXPECT_TRUE(x10Shown(0));
  runUntil(second + 5.05);
  EXPECT_FALSE(x10Shown(0));
}

TEST_F(ItemHouseTest, TenLevelsFromNinetyFiveTurnTheRowToAFurtherBuild) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(94, 0, 0) + "]") + "]");
  setCoins("1000000000");
  row(0).Upgrade->press();
  ASSERT_EQ(lastOf(0).CurrentLevel, 95);
  ASSERT_TRUE(x10Shown(0));
  // Read after the single upgrade, so the difference below holds the price of the ten levels
  // alone.
  const std::string before = game().totalCoins;
  row(0).UpgradeX10->press();
  EXPECT_EQ(lastOf(0).CurrentLevel, 105) << "no clamp at 100";
  EXPECT_EQ(row(0).NextBuildPrice(), "22135510");
  // The price 22,135,510 is shortened to whole thousands on the button; the exact sum is what
  // NextBuildPrice returns.
  EXPECT_EQ(label(0), "Build\n$22,135K");
  EXPECT_EQ(tintOf(0), kBuild);
  EXPECT_FALSE(x10Shown(0));
  EXPECT_EQ(row(0).Level->text, "Level 105");
  // Ten times the price of the level just bought (7,758,359 at level 94) was paid.
  EXPECT_EQ(StringMath::Sub(before, game().totalCoins), "77583590");
  EXPECT_EQ(houseAt(0, 0)->EarnPerSeconds(), 0u);
  EXPECT_NE(store().getString("buildingDatas").find("\"CurrentLevel\":105"), std::string::npos);
}

TEST_F(ItemHouseTest, NoTenLevelOfferWithoutTenTimesThePrice) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(1, 0, 0) + "]") + "]");
  setCoins("12000");  // 1,100 now leaves 10,900: short of 11,000
  row(0).Upgrade->press();
  EXPECT_EQ(lastOf(0).CurrentLevel, 2);
  // The offer is judged against what is left after the single upgrade was paid, not against the
  // wallet before the press.
  EXPECT_FALSE(x10Shown(0));
}

TEST_F(ItemHouseTest, HidingTheShopWithdrawsTheTenLevelOffer) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(1, 0, 0) + "]") + "]");
  setCoins("1000000");
  row(0).Upgrade->press();
  ASSERT_TRUE(x10Shown(0));
  GameObject* shop = harness.find("/Canvas/Shop");
  shop->setActive(false);
  // A frame runs while the shop is hidden and another after it is shown again, so both changes
  // take effect before the offer is checked.
  harness.frames(1);
  shop->setActive(true);
  harness.frames(1);
  // With the timed routine gone, nothing would hide the button later, so hiding the row has to
  // withdraw the offer itself.
  EXPECT_FALSE(x10Shown(0)) << "its five seconds ended with the hidden row";
}

TEST_F(ItemHouseTest, AnUpgradeReachesTheEstateInItsSlot) {
  start("[" + estateType("Shop", 0, 10, 2.5f, 10.0f, 50, "[" + placed(3, 1, 2) + "]") + "]");
  ASSERT_NE(houseAt(1, 2), nullptr);
  EXPECT_EQ(houseAt(1, 2)->EarnPerSeconds(), 17u);
  setCoins("1000");
  // The press must raise the record and also refresh the estate standing at row 1, column 2. The
  // slot differs from the record's index 0, so mixing the two up would miss the estate.
  row(0).Upgrade->press();
  EXPECT_EQ(houseAt(1, 2)->EarnPerSeconds(), 20u) << "10 + 2.5 x 4";
  EXPECT_EQ(row(0).Description->text, "Earn $20 per seconds");
}

// Walks one rewarded advert through its life: the service starts, the ad loads, the press shows
// it, and the reward finishes the construction. A frame is run after the start, the load and the
// close before their effects are checked.
TEST_F(ItemHouseTest, AccelerateFinishesTheLastEstateOnceTheAdvertRewards) {
  start("[" +
            estateType("Mall", 0, 5, 1.0f, 1000.0f, 50,
                       "[" + placed(100, 0, 0) + "," + placed(-1, 0, 1) + "]") +
            "]",
        R"(,{"name":"Ads","components":[{"type":"ADSController","fields":{"rewardedID":"rewarded-unit"}},
             {"type":"AdsManager"}]})");
  ads.completeInitialisation();
  harness.frames(1);
  FakeAdService::Ad* ad = ads.latest(FakeAdService::Format::Rewarded);
  ASSERT_NE(ad, nullptr);
  ad->reportLoaded();
  harness.frames(1);
  setCoins("0");
  ASSERT_EQ(label(0), "Accelerate");
  ASSERT_TRUE(clickable(0));

  row(0).Upgrade->press();
  EXPECT_EQ(ad->shows, 1);
  // Showing the advert alone must not finish the estate; the level changes after the reward is
  // reported.
  EXPECT_EQ(lastOf(0).CurrentLevel, -1) << "nothing before the reward";
  ad->reportEarnedReward();
  ad->reportClosed();
  harness.frames(1);
  EXPECT_EQ(lastOf(0).CurrentLevel, 1);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, 100) << "the earlier estate keeps its level";
  // The comma matters: without it the text would also match the "CurrentLevel":100 of the earlier
  // estate, and the check would pass with nothing saved.
  EXPECT_NE(store().getString("buildingDatas").find(R"("CurrentLevel":1,)"), std::string::npos);
  EXPECT_TRUE(houseAt(0, 1)->isEarning());
  EXPECT_EQ(houseAt(0, 1)->EarnPerSeconds(), 6u);
  EXPECT_EQ(row(0).Level->text, "2/2 Level 1");
  EXPECT_EQ(label(0), "Upgrade\n$55");
  // 6 is one tick of the new estate, 5 + 1.0 x 1. The level 100 estate earns 105 a tick, so the
  // total also shows that it has not ticked since the wallet was set to 0.
  EXPECT_EQ(game().totalCoins, "6") << "the finished estate pays its first tick at once";
}

TEST_F(ItemHouseTest, WithEverySlotTakenNoBuildIsSoldAndTheRowsSaySo) {
  std::string full = "[";
  // Two rows of four columns fill the eight slots. The comma goes before each record except the
  // first, where r + c is 0.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) full += std::string(r + c > 0 ? "," : "") + placed(100, r, c);
  full += "]";
  start("[" + estateType("Hotel", 0, 0, 0.0f, 10.0f, 50, full) + "," +
        estateType("Bakery", 0, 0, 0.0f, 10.0f, 300) + "]");
  setCoins("10000000");
  // The last estate of the type is at level 100: the row would sell a further one.
  EXPECT_EQ(label(0), "No free slot");
  EXPECT_FALSE(clickable(0));
  EXPECT_EQ(label(1), "No free slot");
  EXPECT_FALSE(clickable(1));
  // A handler left from an earlier redraw sells nothing either.
  row(1).Upgrade->onClick.invoke();
  row(0).Upgrade->onClick.invoke();
  EXPECT_EQ(game().totalCoins, "10000000");
  EXPECT_EQ(houses().houseToBuidingIndex, -1);
  // -1 means that no build waits. Both the controller and the store must say so, or a build nobody
  // paid for would come up at the next start.
  EXPECT_EQ(store().getInt("pendingBuild", -1), -1);

  // A new floor frees four slots: the shop sells again.
  houses().UnlockNewFloor();
  // These frames let the rebuild with the new floor finish before the wallet change redraws the
  // rows.
  harness.frames(3);
  setCoins("10000000");
  EXPECT_TRUE(clickable(0));
  EXPECT_EQ(label(1), "Build\n$300");
  EXPECT_TRUE(clickable(1));
}

// The rows keep their prices and labels between redraws; every change of what they are drawn
// from must still reach them.

TEST_F(ItemHouseTest, EachUpgradeChargesAndComparesTheWalletAgainstTheNewPrice) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(1, 0, 0) + "]") + "]");
  setCoins("1000000");
  row(0).Upgrade->press();  // 1,100 for level 2
  row(0).Upgrade->press();  // 1,210 for level 3
  EXPECT_EQ(lastOf(0).CurrentLevel, 3);
  // 1,000,000 - 1,100 - 1,210 = 997,690. A handler still holding the first price would leave
  // 997,800.
  EXPECT_EQ(game().totalCoins, "997690") << "the second press pays the second price";
  EXPECT_EQ(label(0), "Upgrade\n$1,331");

  // The wallet crossing the new price, both ways.
  setCoins("1331");
  // The label is the same in all three checks, so the button has to follow the wallet even when no
  // text changes.
  EXPECT_TRUE(clickable(0));
  setCoins("1330");
  EXPECT_FALSE(clickable(0));
  setCoins("1331");
  EXPECT_TRUE(clickable(0));
}

TEST_F(ItemHouseTest, TheTenLevelOfferIsWithdrawnBelowTenTimesTheCurrentPrice) {
  start("[" + estateType("Plant", 0, 0, 0.0f, 10.0f, 1000, "[" + placed(1, 0, 0) + "]") + "]");
  setCoins("1000000");
  row(0).Upgrade->press();
  ASSERT_TRUE(x10Shown(0));
  ASSERT_EQ(x10Label(0), "x10\n$11,000");
  // Level 2 now costs 1,210: the offer holds at ten times that, not at the 11,000 it sells for.
  setCoins("12100");
  EXPECT_TRUE(x10Shown(0));
  setCoins("12099");
  EXPECT_FALSE(x10Shown(0));
  // Hiding the button is not enough: a routine left running would hide a later offer before its
  // own five seconds were over.
  EXPECT_FALSE(row(0).isX10Offered()) << "its hiding routine ends with it";
}

TEST_F(ItemHouseTest, APlayerLevelUpUnlocksTheRowAtTheNextWalletChange) {
  start(kStates);
  // 5000 coins cover the price of 1,000, so the player's level is the one thing that keeps the row
  // locked.
  setCoins("5000");
  ASSERT_EQ(label(2), "Require \nlevel 5");
  ASSERT_FALSE(clickable(2));
  author(game(), {{"currentLevel", 5}});
  // The same sum as before, so the row must notice the new player level even though the coins did
  // not change.
  setCoins("5000");
  EXPECT_EQ(label(2), "Build\n$1,000");
  EXPECT_TRUE(clickable(2));
  EXPECT_EQ(tintOf(2), kBuild);
  row(2).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "4000");
  EXPECT_EQ(houses().houseToBuidingIndex, 2);
}

// Takes one row through all its states: a build at the price of a level 100 estate, the
// construction, then upgrades priced from the new estate's level 1. The tint, texts and handler
// must change with each state.
TEST_F(ItemHouseTest, AFurtherEstateIsBuiltThenFinishedAndUpgradedAtItsOwnPrice) {
  start("[" + estateType("Hotel", 0, 0, 0.0f, 2.0f, 50, "[" + placed(100, 0, 0) + "]") + "]");
  setCoins("1000000");
  ASSERT_EQ(label(0), "Build\n$631,490");
  row(0).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "368510");
  tapAt(centre(0, 1));
  ASSERT_EQ(houses().buidings[0].buidingDatas.size(), 2u);
  EXPECT_EQ(label(0), "Accelerate");
  // There are two estates now, but the count is left out until the last one is finished.
  EXPECT_EQ(row(0).Level->text, "Building");
  EXPECT_EQ(row(0).Description->text, "");
  EXPECT_EQ(tintOf(0), kAcceleration);
  EXPECT_TRUE(clickable(0));

  // The construction finishes on its own; the next wallet change shows the new estate.
  runUntil(now() + 3.0);
  ASSERT_EQ(lastOf(0).CurrentLevel, 1);
  setCoins("1000");
  EXPECT_EQ(label(0), "Upgrade\n$55");
  EXPECT_EQ(row(0).Level->text, "2/2 Level 1");
  EXPECT_EQ(row(0).Description->text, "Earn $0 per seconds");
  EXPECT_EQ(tintOf(0), kUpgrade);
  row(0).Upgrade->press();
  // 1000 - 55 = 945. The handler from the build state would have asked for 631,490.
  EXPECT_EQ(game().totalCoins, "945") << "the upgrade handler holds the new estate's price";
  EXPECT_EQ(lastOf(0).CurrentLevel, 2);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, 100);
}

TEST_F(ItemHouseTest, AnUpgradeAfterAFloorRebuildReachesTheRebuiltEstate) {
  start("[" + estateType("Shop", 0, 10, 2.5f, 10.0f, 50, "[" + placed(3, 1, 2) + "]") + "]");
  setCoins("1000");
  // The rebuild puts a new estate into the slot, so the row must look it up again. One that kept
  // the old estate would raise the record and leave the visible one earning 17.
  houses().UnlockNewFloor();
  harness.frames(3);
  ASSERT_NE(houseAt(1, 2), nullptr);
  setCoins("1000");
  ASSERT_EQ(label(0), "Upgrade\n$66");
  row(0).Upgrade->press();
  EXPECT_EQ(houseAt(1, 2)->EarnPerSeconds(), 20u);
  EXPECT_EQ(game().totalCoins, "954") << "66 paid, and the rebuilt estate's tick of 20 at once";
  EXPECT_EQ(row(0).Description->text, "Earn $20 per seconds");
}

// Guards the values a row keeps between redraws: price, required level and earning are edited one
// type at a time, and each must reach the label, the button and the handler.
TEST_F(ItemHouseTest, CatalogueValuesEditedByTheSaveMergeRedrawTheRows) {
  start(kStates);
  setCoins("400");
  ASSERT_EQ(label(1), "Build\n$300");
  ASSERT_EQ(label(2), "Require \nlevel 5");
  ASSERT_EQ(label(3), "Upgrade\n$66");
  // The save keeps the placed estates; the authored values win when it is read back.
  houses().SaveData();
  // Edited after SaveData, so the store still holds the old values. If ReadData took them from
  // there, the row would be back at 300.
  houses().buidings[1].Price = 500;
  houses().buidings[2].RequireLevel = 7;
  houses().buidings[3].Price = 100;
  houses().buidings[3].Revenue = 20;
  houses().buidings[4].Revenue = 5;
  houses().ReadData();
  // The coins stay at 400, so the redraw must pick up the catalogue changes without help from a
  // changed wallet.
  setCoins("400");
  EXPECT_EQ(label(1), "Build\n$500");
  EXPECT_FALSE(clickable(1));
  EXPECT_EQ(label(2), "Require \nlevel 7");
  EXPECT_EQ(label(3), "Upgrade\n$133") << "100 grown three levels";
  EXPECT_EQ(row(3).Description->text, "Earn $27 per seconds") << "20 + 2.5 x 3";
  // The Hotel's price and level are as before, so a row that redraws only on those would still
  // show $0.
  EXPECT_EQ(row(4).Description->text, "Earn $5 per seconds") << "the earning alone changed";
  setCoins("500");
  EXPECT_TRUE(clickable(1));
  row(1).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "0") << "the build handler holds the new price";
}

}  // namespace
}  // namespace eb::test
