/*
 * Checks the shop's pricing and offer functions as plain calls on hand-filled values, with no
 * scene, frames or store. The estate offer tests start from the row rowOf makes, change the few
 * fields a case is about, and compare the answer with a table. One table covers the whole offer a
 * row shows, another the yes or no answer for affordability, and separate tests pin the price
 * growth and the floor rule. Wallets and estate prices travel as decimal text, so amounts beyond
 * 64 bits can be compared exactly.
 */
#include "game/estates/ShopRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb::test {
namespace {

// A type priced 50 at level 0 (55 after one level: 550 for ten), required level 3, in a
// building with room, for a player at level 5.
EstateRow rowOf(std::int32_t index, std::size_t count, std::int32_t lastLevel, std::string_view wallet) {
  // The waiting, construct-mode and slot fields keep the defaults of EstateRow, which must
  // therefore mean that nothing waits and a slot is free; otherwise the plain cases, such as 50
  // coins buying at a price of 50, would be refused.
  EstateRow r;
  r.index = index;
  r.basePrice = 50;
  r.requireLevel = 3;
  r.count = count;
  r.lastLevel = lastLevel;
  r.playerLevel = 5;
  r.wallet = wallet;
  return r;
}

TEST(ShopRules, OffersFollowTheTypeThePlayerTheWalletAndTheBuilding) {
  // Changes laid over the row from rowOf. Conditions that interact get a value of their own, such
  // as LockedNoSlot and WaitingHereConstructing, because a case holds a single tweak.
  enum Tweak {
    None,
    Locked,
    NoRequirement,
    Waiting,
    WaitingHere,
    WaitingHereConstructing,
    NoSlot,
    LockedNoSlot
  };
  // The fields are filled by position, so their order must match every entry of the table below.
  // In the table `why` is None exactly where `pressable` is true.
  struct Case {
    const char* what;
    std::int32_t index;
    std::size_t count;
    std::int32_t last;
    const char* wallet;
    Tweak tweak;
    EstateState state;
    // The action does not follow from the press: "one coin short" has Keep, while "upgrade short"
    // has Upgrade although its button cannot be pressed either.
    EstateAction action;
    EstateButton button;
    EstateLines lines;
    RowTint tint;
    bool pressable;
    ShopBlock why;
    // Free is about the price, not the press: with another build waiting, the first estate is
    // still marked free although its button is shut.
    bool free;
    // True in the table only for unlocked rows with an estate whose wallet is short of ten times
    // the price.
    bool hideX10;
  };
  using S = EstateState;
  using A = EstateAction;
  using B = EstateButton;
  using L = EstateLines;
  using T = RowTint;
  using W = ShopBlock;
  // A trace: one estate at level 1 makes the next step cost 55 and ten steps 550. With 550 coins
  // both can be bought; with 549 the single step is still pressable but the ten-level button
  // hides; with 54 the press is refused for Coins.
  const Case cases[] = {
      // The first estate of the game.
      {"new game: free", 0, 0, 0, "0", NoRequirement, S::FirstBuild, A::Build, B::BuildFree, L::Plan,
       T::Build, true, W::None, true, false},
      {"first type, a few coins: shut, price shown", 0, 0, 0, "10", NoRequirement, S::FirstBuild, A::Keep,
       B::Build, L::Plan, T::Build, false, W::Coins, false, false},
      {"first type, price covered: still free", 0, 0, 0, "50", None, S::FirstBuild, A::Build, B::BuildFree,
       L::Plan, T::Build, true, W::None, true, false},
      {"first type, empty wallet but a required level: shut", 0, 0, 0, "0", None, S::FirstBuild, A::Keep,
       B::Build, L::Plan, T::Build, false, W::Coins, false, false},
      // Any other type's first estate.
      {"one coin short", 2, 0, 0, "49", None, S::FirstBuild, A::Keep, B::Build, L::Plan, T::Build, false,
       W::Coins, false, false},
      {"exactly the price", 2, 0, 0, "50", None, S::FirstBuild, A::Build, B::Build, L::Plan, T::Build, true,
       W::None, false, false},
      {"no requirement, empty wallet: the handler, not the press", 2, 0, 0, "0", NoRequirement, S::FirstBuild,
       A::Build, B::Build, L::Plan, T::Build, false, W::Coins, false, false},
      {"locked, whatever the coins", 2, 0, 0, "999999", Locked, S::Locked, A::Keep, B::Require, L::Plan,
       T::Keep, false, W::Level, false, false},
      {"locked with estates", 2, 1, 7, "999999", Locked, S::Locked, A::Keep, B::Require, L::Plan, T::Keep,
       false, W::Level, false, false},
      // Upgrades of the last estate (55 at level 1, 550 for ten).
      {"upgrade covered, ten levels too", 2, 1, 1, "550", None, S::Upgrade, A::Upgrade, B::Upgrade, L::Level,
       T::Upgrade, true, W::None, false, false},
      {"upgrade covered, ten levels not", 2, 1, 1, "549", None, S::Upgrade, A::Upgrade, B::Upgrade, L::Level,
       T::Upgrade, true, W::None, false, true},
      {"upgrade short", 2, 1, 1, "54", None, S::Upgrade, A::Upgrade, B::Upgrade, L::Level, T::Upgrade, false,
       W::Coins, false, true},
      {"an upgrade needs no slot", 2, 1, 1, "550", NoSlot, S::Upgrade, A::Upgrade, B::Upgrade, L::Level,
       T::Upgrade, true, W::None, false, false},
      {"an upgrade while a build waits", 2, 1, 1, "550", Waiting, S::Upgrade, A::Upgrade, B::Upgrade,
       L::Level, T::Upgrade, true, W::None, false, false},
      // Level 100 sells a further estate at the level-100 price (631,490 from 50).
      {"maxed: a further estate", 2, 1, 100, "631490", None, S::Maxed, A::FurtherBuild, B::Build, L::Level,
       T::Build, true, W::None, false, true},
      {"maxed, short", 2, 1, 100, "631489", None, S::Maxed, A::FurtherBuild, B::Build, L::Level, T::Build,
       false, W::Coins, false, true},
      {"maxed past 100 by a ten-level step", 2, 3, 105, "1", None, S::Maxed, A::FurtherBuild, B::Build,
       L::Level, T::Build, false, W::Coins, false, true},
      // Under construction: an advert finishes it, whatever else holds.
      {"being built", 2, 2, -1, "0", None, S::Building, A::Accelerate, B::Accelerate, L::Building,
       T::Acceleration, true, W::None, false, true},
      {"being built, locked", 2, 1, -1, "0", Locked, S::Building, A::Accelerate, B::Accelerate, L::Building,
       T::Acceleration, true, W::None, false, false},
      {"being built, no slot", 2, 1, -1, "0", NoSlot, S::Building, A::Accelerate, B::Accelerate, L::Building,
       T::Acceleration, true, W::None, false, true},
      // A bought estate waits for its slot: no other build is sold.
      {"another row's build waits", 2, 0, 0, "50", Waiting, S::FirstBuild, A::Build, B::Build, L::Plan,
       T::Build, false, W::BuildWaiting, false, false},
      {"the free estate while another waits", 0, 0, 0, "50", Waiting, S::FirstBuild, A::Build, B::BuildFree,
       L::Plan, T::Build, false, W::BuildWaiting, true, false},
      {"this row's build waits in construct mode", 2, 0, 0, "50", WaitingHereConstructing, S::FirstBuild,
       A::Build, B::Place, L::Plan, T::Build, false, W::BuildWaiting, false, false},
      {"this row's build waits outside construct mode", 2, 0, 0, "0", WaitingHere, S::FirstBuild, A::Resume,
       B::Resume, L::Plan, T::Build, true, W::None, false, false},
      {"a further build waits outside construct mode", 2, 1, 100, "0", WaitingHere, S::Maxed, A::Resume,
       B::Resume, L::Level, T::Build, true, W::None, false, true},
      // Every slot taken: nothing is sold that could not be placed.
      {"no slot for a first build", 2, 0, 0, "50", NoSlot, S::FirstBuild, A::Build, B::NoSlot, L::Plan,
       T::Build, false, W::NoSlot, false, false},
      {"no slot for a further build", 2, 1, 100, "631490", NoSlot, S::Maxed, A::FurtherBuild, B::NoSlot,
       L::Level, T::Build, false, W::NoSlot, false, true},
      {"no slot, locked: the level is the reason", 2, 0, 0, "50", LockedNoSlot, S::Locked, A::Keep,
       B::Require, L::Plan, T::Keep, false, W::Level, false, false},
  };
  for (const Case& c : cases) {
    EstateRow r = rowOf(c.index, c.count, c.last, c.wallet);
    // rowOf sets the requirement to 3 and the player to level 5, so 2 is just low enough to lock
    // the type.
    if (c.tweak == Locked || c.tweak == LockedNoSlot) r.playerLevel = 2;
    if (c.tweak == NoRequirement) r.requireLevel = 0;
    if (c.tweak == Waiting) r.buildWaiting = true;
    // A build waiting in this row is also a build waiting in the shop, so both flags go up
    // together. Constructing then decides between Place, which cannot be pressed, and Resume,
    // which can.
    if (c.tweak == WaitingHere || c.tweak == WaitingHereConstructing) r.buildWaiting = r.waitingHere = true;
    if (c.tweak == WaitingHereConstructing) r.constructing = true;
    if (c.tweak == NoSlot || c.tweak == LockedNoSlot) r.freeSlot = false;
    const EstateOffer o = ShopRules::estateOffer(r);
    EXPECT_EQ(o.state, c.state) << c.what;
    // The state can also be asked for alone. The two answers must agree, or a caller of the short
    // form would treat the row differently from what it shows.
    EXPECT_EQ(ShopRules::estateState(r), c.state) << c.what << ": the state without the prices";
    EXPECT_EQ(o.action, c.action) << c.what;
    EXPECT_EQ(o.button, c.button) << c.what;
    EXPECT_EQ(o.lines, c.lines) << c.what;
    EXPECT_EQ(o.tint, c.tint) << c.what;
    EXPECT_EQ(o.pressable, c.pressable) << c.what;
    EXPECT_EQ(o.why, c.why) << c.what;
    EXPECT_EQ(o.free, c.free) << c.what;
    EXPECT_EQ(o.hideX10, c.hideX10) << c.what;
  }
}

TEST(ShopRules, PricesGrowFromTheLastEstateAndTenLevelsCostTenTimesTheStep) {
  EXPECT_EQ(ShopRules::estatePrices(1000, 0, 0).price, "1000") << "the first build";
  EXPECT_EQ(ShopRules::estatePrices(1000, 0, 7).price, "1000")
      << "a level without an estate counts for nothing";
  EXPECT_EQ(ShopRules::estatePrices(1000, 2, -1).price, "1000") << "under construction";
  // Each level adds a tenth: 1000 becomes 1100, 1210, 1331, 1464 and then 1610 with the fraction
  // dropped. Ten levels cost ten times that one step, not the sum of ten rising prices.
  const ShopPrices five = ShopRules::estatePrices(1000, 1, 5);
  EXPECT_EQ(five.price, "1610");
  EXPECT_EQ(five.tenTimes, "16100");
  EXPECT_EQ(ShopRules::estatePrices(0, 0, 0).tenTimes, "0") << "ten times nothing has no leading zero";
  // Growing the largest 64-bit price by three levels would wrap, so the price stops at that
  // maximum. Ten times it no longer fits 64 bits and can only be right as text.
  const ShopPrices top = ShopRules::estatePrices(std::numeric_limits<std::uint64_t>::max(), 1, 3);
  EXPECT_EQ(top.price, "18446744073709551615") << "saturated";
  EXPECT_EQ(top.tenTimes, "184467440737095516150") << "ten times a saturated price is exact decimal text";
}

// A hidden row is counted as affordable from the catalogue and the wallet alone; it agrees with a
// press the offer allows, except that the game's first estate counts even while its button is
// shut by a few coins short of its price.
TEST(ShopRules, AffordableMeansABuildOrUpgradeTheWalletCovers) {
  struct Case {
    const char* what;
    EstateRow row;
    bool affordable;
  };
  auto with = [](EstateRow r, auto&& change) {
    change(r);
    return r;
  };
  // Apart from the short upgrade, each refused case has coins enough for its price, so the rule it
  // names is what turns it down. For example, 99999999 is far over the 631,490 of a further build.
  const Case cases[] = {
      {"upgrade covered", rowOf(2, 1, 1, "55"), true},
      {"upgrade short", rowOf(2, 1, 1, "54"), false},
      {"being built: only an advert", rowOf(2, 1, -1, "999999"), false},
      {"locked", with(rowOf(2, 0, 0, "999999"), [](EstateRow& r) { r.playerLevel = 2; }), false},
      {"first build covered", rowOf(2, 0, 0, "50"), true},
      {"first build, no slot", with(rowOf(2, 0, 0, "50"), [](EstateRow& r) { r.freeSlot = false; }), false},
      {"further build while one waits",
       with(rowOf(2, 1, 100, "99999999"), [](EstateRow& r) { r.buildWaiting = true; }), false},
      {"upgrade while one waits", with(rowOf(2, 1, 1, "55"), [](EstateRow& r) { r.buildWaiting = true; }),
       true},
      {"the free first estate, a few coins", rowOf(0, 0, 0, "10"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(ShopRules::estateAffordable(c.row), c.affordable) << c.what;
}

// The level needed is twenty for each floor after the first: 2 floors need 20, 3 need 40, 200 need
// 3980. The price follows the player's level alone, level 19 giving 950000, and the building is
// complete at 200 floors but not at 199.
TEST(ShopRules, TheNextFloorNeedsTwentyLevelsAFloorAndCostsFiftyThousandALevel) {
  struct Case {
    std::int32_t floors;
    std::int32_t level;
    bool complete;
    std::int64_t required;
    bool locked;
    std::uint64_t price;
  };
  const Case cases[] = {
      {2, 19, false, 20, true, 950000},
      {2, 20, false, 20, false, 1000000},
      {3, 39, false, 40, true, 1950000},
      {3, 60, false, 40, false, 3000000},
      {199, 3960, false, 3960, false, 198000000},
      {200, 5000, true, 3980, false, 250000000},
      {250, 1, true, 4980, true, 50000},
      // Far past any design: computed wide, no wrap.
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), true,
       std::int64_t{std::numeric_limits<std::int32_t>::max()} * 20 - 20, true, 107374182350000ULL},
  };
  // Locked and price are still worked out for a complete building: 250 floors at level 1 report
  // complete, locked and a price of 50000 together.
  for (const Case& c : cases) {
    const FloorOffer f = ShopRules::floorOffer(c.floors, c.level);
    EXPECT_EQ(f.complete, c.complete) << c.floors << " floors";
    EXPECT_EQ(f.requiredLevel, c.required) << c.floors << " floors";
    EXPECT_EQ(f.locked, c.locked) << c.floors << " floors, level " << c.level;
    EXPECT_EQ(f.price, c.price) << "level " << c.level;
  }
}

}  // namespace
}  // namespace eb::test
