// The three boosters of the game manager, their reload displays on the device clock, the
// reload-all offer, the saved levels and the booster list's rows.
#include "engine/serial/JsonHelper.h"
#include "game/core/Countdown.h"
#include "game/managers/BoosterRules.h"
#include "game/managers/ItemBosster.h"
#include "game/support/BoosterScene.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb::test {
namespace {

// Two built estates paying 5 a tick, in slots (0, 0) and (0, 1).
const std::string kTwoEstates =
    "[" +
    estateType(
        "Kiosk", 0, 5, 0.0f, 1000.0f, 100,
        R"([{"CurrentLevel":1,"Position":{"x":0,"y":0}},{"CurrentLevel":1,"Position":{"x":0,"y":1}}])") +
    "]";

// The tests reach everything through the scene: press() works a control by its path, shown() and
// remain() read the display, and author() writes fields directly where a test needs a state that
// play would take long to reach.
class BoostersTest : public BoosterTest {
 protected:
  // Goes through at(), so a list with too few rows ends the test with an exception instead of
  // reading past the end.
  ItemBosster& row(std::size_t i) { return *game().itemBossters.at(i); }
  // The total is kept as text. stoll throws once it passes the 64-bit range, so this helper suits
  // only the small totals of the estate tests.
  std::int64_t coins() { return std::stoll(game().totalCoins); }
};

// The expected rows follow simple rules of the level L. The bill booster costs 1000 x L x (L +
// 10), Manager 10000 x L x (L + 5), the advertisement 51250 x L x L, with twice its price as
// payout. Reloads shrink by 0.025 s a level, or 0.005 s for the advertisement: at level 5 that is
// 330 - 4 x 0.025 = 329.9. Manager's taps grow by one every five levels, so level 5 gives 11 and
// level 100 gives 30.
TEST_F(BoostersTest, GetDataFollowsTheLevelTableInSinglePrecision) {
  open();
  struct Case {
    std::int32_t level;
    const char* booster;
    float inTime;
    float reload;
    std::uint64_t price;
    std::uint64_t special;
  };
  const Case cases[] = {
      {1, "UtilitiesBills", 11, 330, 11000, 3},
      {1, "Manager", 6, 240, 60000, 10},
      {1, "TVAdvertisement", 5.125f, 180, 51250, 102500},
      {2, "UtilitiesBills", 12, 329.975f, 24000, 3},
      {2, "Manager", 7, 239.975f, 140000, 10},
      {2, "TVAdvertisement", 10.25f, 179.995f, 205000, 410000},
      {5, "UtilitiesBills", 15, 329.9f, 75000, 3},
      {5, "Manager", 10, 239.9f, 500000, 11},
      {5, "TVAdvertisement", 25.625f, 179.98f, 1281250, 2562500},
      {100, "UtilitiesBills", 110, 327.525f, 11000000, 3},
      {100, "Manager", 105, 237.525f, 105000000, 30},
      {100, "TVAdvertisement", 512.5f, 179.505f, 512500000, 1025000000},
  };
  for (const Case& c : cases) {
    // All three positions get the same level, so the row's expectation holds whichever position
    // the named booster reads.
    author(game(), {{"LevelBosster", {c.level, c.level, c.level}}});
    const BossterData d = game().GetData(c.booster);
    SCOPED_TRACE(std::string(c.booster) + " at level " + std::to_string(c.level));
    EXPECT_EQ(d.Level, c.level);
    EXPECT_FLOAT_EQ(d.InTime, c.inTime);
    EXPECT_FLOAT_EQ(d.TimeReload, c.reload);
    EXPECT_EQ(d.Price, c.price);
    EXPECT_EQ(d.Special, c.special);
  }
  // Names must match exactly, case included. Any other text yields zeros in the fields checked
  // here, level 0 among them, which no real booster shows because saved levels start at 1.
  for (const char* other : {"", "ReloadAll", "utilitiesbills"}) {
    const BossterData d = game().GetData(other);
    EXPECT_EQ(d.Level, 0) << other;
    EXPECT_EQ(d.Price, 0u) << other;
    EXPECT_EQ(d.InTime, 0.0f) << other;
  }
}

TEST_F(BoostersTest, LevelsFarBeyondReachGiveDefinedValues) {
  open();
  // The level products are 64-bit: no overflow, prices saturate, reloads bottom out at 30 s.
  for (std::int32_t level : {1000000, std::numeric_limits<std::int32_t>::max()}) {
    author(game(), {{"LevelBosster", {level, level, level}}});
    for (const char* name : BoosterRules::kNames) {
      const BossterData d = game().GetData(name);
      EXPECT_EQ(d.TimeReload, 30.0f) << name << " " << level;
      EXPECT_GT(d.Price, 0u) << name << " " << level;
    }
  }
  author(game(), {{"LevelBosster", {1000000, 1000000, 1000000}}});
  // A float near 10^16 can only move in steps of 2^30, so the result lies 335,311,872 below the
  // exact product 10,000,050,000,000,000. Computing this price in doubles or integers would change
  // the number and fail here.
  EXPECT_EQ(game().GetData("Manager").Price, 10000049664688128ULL);  // 1000005 x 10^10 in floats
  EXPECT_EQ(game().GetData("Manager").Special, 200010u);
  // At the top level the bill price would be about 2147483647 x 2147483657 x 1000, or 4.6 x 10^21,
  // far above the 1.8 x 10^19 that 64 unsigned bits hold, so it must stop at the maximum.
  author(game(), {{"LevelBosster", {std::numeric_limits<std::int32_t>::max(), 1, 1}}});
  EXPECT_EQ(game().GetData("UtilitiesBills").Price, std::numeric_limits<std::uint64_t>::max());
  game().UpgradeBosster("UtilitiesBills");
  EXPECT_EQ(game().LevelBosster[0], std::numeric_limits<std::int32_t>::max()) << "no wrap past the top";
}

TEST_F(BoostersTest, EditedSavesAtHugeLevelsPlayThroughEveryBooster) {
  // Levels no player reaches, written into the save by hand: every product stays defined (the
  // sanitizers of the test build stop on any overflow) and every booster still works.
  for (std::int32_t level : {1000000, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(level);
    // The save is written before open(), because the levels are read when the scene starts. The
    // same text is compared afterwards to show that the start did not rewrite it.
    const std::string levels = JsonHelper::ToJson(std::vector<std::int32_t>{level, level, level});
    store().setString("levelBosster", levels);
    clockForward(100000);  // the previous round's reloads are over
    open(kTwoEstates);
    EXPECT_EQ(store().getString("levelBosster"), levels) << "levels of 1 or more are kept as saved";
    EXPECT_EQ(row(0).t_Upgrade->text, "MAX");
    // Two frames of a Manager booster tapping hundreds of thousands of times a second are enough.
    for (const char* name : BoosterRules::kNames) press(std::string("/Canvas/Boosters/") + name);
    // The bill factor does not depend on the level, so it is 3 here just as at level 1.
    EXPECT_EQ(game().bossterBill, 3.0f);
    EXPECT_TRUE(shown("/Canvas/Boosters/Manager/TimeRemain"));
    game().UpgradeBosster("Manager");
    game().RefreshBosster();
    // Only a lower bound is checked: the upgrade may leave the level alone or raise it, but a wrap
    // past the top would turn it negative and fail.
    EXPECT_GE(game().LevelBosster[1], level);
    // The next round opens its own scene in the same world, so this round's roots have to go
    // first, or paths such as /Canvas would exist twice. The root named (templates) stays.
    for (const auto& root : harness.world().roots())
      if (root->name() != "(templates)" && !root->isDestroyed()) harness.world().destroy(*root);
    harness.frames(1);
  }
}

// Saves hold the levels and stamps by position: each kind keeps the slot it has always had.
TEST(BoosterRules, KindsNamesAndSavedPositionsAgree) {
  // The row order is the order in the save. Swapping two rows, or two enum positions in the rules,
  // would hand a player's Manager level to another booster.
  const std::pair<BoosterKind, const char*> table[] = {{BoosterKind::UtilitiesBills, "UtilitiesBills"},
                                                       {BoosterKind::Manager, "Manager"},
                                                       {BoosterKind::TVAdvertisement, "TVAdvertisement"}};
  for (std::size_t position = 0; position < std::size(table); ++position) {
    const auto& [kind, name] = table[position];
    EXPECT_EQ(BoosterRules::kindOf(name), kind) << name;
    EXPECT_EQ(BoosterRules::kindAt(position), kind) << name;
    EXPECT_EQ(BoosterRules::positionOf(kind), position) << name;
    EXPECT_STREQ(BoosterRules::nameOf(kind), name);
    EXPECT_EQ(BoosterRules::indexOf(name), static_cast<int>(position)) << name;
    // Level 7 is just a sample. The two overloads, one by kind and one by position, have to agree,
    // since callers use either.
    const BossterData byKind = BoosterRules::dataFor(kind, 7);
    const BossterData byPosition = BoosterRules::dataFor(static_cast<int>(position), 7);
    EXPECT_EQ(byKind.Price, byPosition.Price) << name;
    EXPECT_EQ(byKind.Special, byPosition.Special) << name;
  }
  // The lookup neither ignores case nor trims: a lower-case first letter or a trailing blank is
  // enough to miss.
  for (const char* unknown : {"", "manager", "ReloadAll", "Manager "}) {
    EXPECT_FALSE(BoosterRules::kindOf(unknown).has_value()) << unknown;
    EXPECT_EQ(BoosterRules::indexOf(unknown), -1) << unknown;
  }
  // kCount is the first position past the end, so it must give no kind.
  EXPECT_FALSE(BoosterRules::kindAt(BoosterRules::kCount).has_value());
  // indexOf() answers -1 for an unknown name, and dataFor() accepts that -1 and returns zeros, so
  // the two can be chained without a check in between. Position 3, one past the last booster, is
  // treated alike.
  EXPECT_EQ(BoosterRules::dataFor(-1, 7).Price, 0u);
  EXPECT_EQ(BoosterRules::dataFor(3, 7).Level, 0);
}

// Fractions are dropped, never rounded: 329.975 s is 5 x 60 + 29 and shows 00:05:29. The leading
// unit is not wrapped, so 360000 s gives 100 hours and, in the short form, 3661 s gives 61
// minutes. Negative times show as zero.
TEST(Countdown, WholeUnitsWithAtLeastTwoDigits) {
  const std::pair<float, const char*> hms[] = {
      {330.0f, "00:05:30"},    {329.975f, "00:05:29"},   {0.5f, "00:00:00"}, {3600.0f, "01:00:00"},
      {359999.0f, "99:59:59"}, {360000.0f, "100:00:00"}, {-5.0f, "00:00:00"}};
  for (const auto& [seconds, text] : hms) EXPECT_EQ(Countdown::hoursMinutesSeconds(seconds), text) << seconds;
  const std::pair<float, const char*> ms[] = {{300.0f, "05:00"}, {299.0f, "04:59"}, {1.0f, "00:01"},
                                              {59.9f, "00:59"},  {11.0f, "00:11"},  {3661.0f, "61:01"}};
  for (const auto& [seconds, text] : ms) EXPECT_EQ(Countdown::minutesSeconds(seconds), text) << seconds;
}

TEST_F(BoostersTest, FirstStartMakesEveryBoosterReadyWithItsDisplayHidden) {
  open();
  // The first start already writes every key, so later starts find levels and stamps without a
  // booster ever having been used.
  for (const char* key : BoosterRules::kKeys) EXPECT_TRUE(store().hasKey(key)) << key;
  for (const char* name : BoosterRules::kNames)
    EXPECT_FALSE(shown(std::string("/Canvas/Boosters/") + name + "/TimeRemain")) << name;
  EXPECT_EQ(store().getString("levelBosster"), "{\"Items\":[1,1,1]}");
  EXPECT_EQ(game().bossterBill, 1.0f);
}

// Two clocks are at work. The effect and the visible countdown advance with the frames of
// runUntil(), while the question whether the booster may be used again is settled by the device
// clock, which clockForward() moves.
TEST_F(BoostersTest, UtilitiesBillsTriplesPayoutsForItsTimeAndReloadsOnTheDeviceClock) {
  open(kTwoEstates);
  press("/Canvas/Boosters/UtilitiesBills");
  EXPECT_EQ(game().bossterBill, 3.0f);
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills"));
  EXPECT_TRUE(shown("/Canvas/Boosters/UtilitiesBills/TimeRemain"));
  EXPECT_EQ(remain("UtilitiesBills"), "00:05:30");
  // The bar shows the elapsed share of the reload: empty at the use, 1/330 after one second.
  EXPECT_FLOAT_EQ(bar("UtilitiesBills"), 0.0f);

  const std::int64_t before = coins();
  // One second is one tick for each estate, so the gain is 2 x 5 x 3 = 30.
  runUntil(now() + 1.0);
  EXPECT_EQ(coins() - before, 2 * 15) << "two estates, 5 x 3 each";
  EXPECT_EQ(remain("UtilitiesBills"), "00:05:29");
  EXPECT_NEAR(bar("UtilitiesBills"), 1.0f / 330.0f, 1e-5f);

  // Together with the second above this makes 11.1 s, just past the 11 s that the effect lasts at
  // level 1.
  runUntil(now() + 10.1);  // the effect lasts 11 seconds
  EXPECT_EQ(game().bossterBill, 1.0f);
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills"));

  // Still reloading on the device clock: a second use does nothing.
  clockForward(300);
  // Only 300 of the 330 s have passed on the device clock. The effect is already over, so a factor
  // still at 1 proves that the press was refused.
  press("/Canvas/Boosters/UtilitiesBills");
  EXPECT_EQ(game().bossterBill, 1.0f);
  clockForward(30);  // 330 whole seconds since the use
  press("/Canvas/Boosters/UtilitiesBills");
  EXPECT_EQ(game().bossterBill, 3.0f);
  EXPECT_EQ(remain("UtilitiesBills"), "00:05:30");
}

// Pins the boundary: the reload is over at exactly 180 s, not one second later. Level 1 pays
// 102,500 a use, so the total tells how many uses were accepted.
TEST_F(BoostersTest, TVAdvertisementIsAcceptedAfter180SecondsAndNotAfter179) {
  open();
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "102500");
  EXPECT_EQ(game().totalLevelProcess, 102500u) << "the coins count as earnings";
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxTVAdvertisement"));
  // The indicator stays for the level 1 time of 5.125 s, so 5.2 s is just past it. These frames do
  // not count towards the reload: 5.2 + 179 s would exceed 180, yet the next press is refused.
  runUntil(now() + 5.2);
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxTVAdvertisement"));
  clockForward(179);
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "102500");
  clockForward(1);
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "205000");
}

TEST_F(BoostersTest, ManagerTapsOnlyTheEstatesPresentWhenUsed) {
  open(kTwoEstates);
  const std::int64_t before = coins();
  // The booster is used before the third estate is placed. With the order reversed, the test could
  // not tell whether the set of tapped estates is fixed at the use.
  press("/Canvas/Boosters/Manager");
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxManager"));
  houses().EnableContruct(true, 0);
  houses().CreateHouses(Vec2{0, 2});  // placed afterwards: no automatic taps
  // A little more than the 6 s of level 1, so that the end of the effect falls inside the run. The
  // gain comes to 2 x 67 x 5 = 670 coins.
  runUntil(now() + 6.05);
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxManager"));
  // In six seconds each of the two estates taps itself 10 times a second (61 taps: sixty steps
  // of 0.1 in single precision leave a sliver of the six seconds) and ticks once a second; the
  // new estate is still under construction and pays nothing.
  EXPECT_EQ(coins() - before, 2 * (61 + 6) * 5);
}

// Only the reload survives a restart, since it is worked out from the saved stamp: 330 - 100 = 230
// s, shown as 00:03:50. The tripled payout lives in the running scene and is back at 1.
TEST_F(BoostersTest, ARestartMidReloadShowsTheRemainingTimeAndEndsTheEffect) {
  open(kTwoEstates);
  press("/Canvas/Boosters/UtilitiesBills");
  clockForward(100);
  restart();
  EXPECT_EQ(game().bossterBill, 1.0f);
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills"));
  EXPECT_TRUE(shown("/Canvas/Boosters/UtilitiesBills/TimeRemain"));
  EXPECT_EQ(remain("UtilitiesBills"), "00:03:50");
  EXPECT_FALSE(shown("/Canvas/Boosters/Manager/TimeRemain"));

  // In the second of the use (s = 0) a redraw hides the display.
  press("/Canvas/Boosters/Manager");
  game().Bosster("");
  EXPECT_FALSE(shown("/Canvas/Boosters/Manager/TimeRemain"));
}

// A stamp that lies ahead of the clock would otherwise lock the booster until the clock catches
// up, here for a whole day. Each accepted use adds 102,500, so the totals 102500, 205000 and
// 307500 count one, two and three uses.
TEST_F(BoostersTest, AClockSetBackLocksABoosterForNoMoreThanItsReload) {
  open();
  press("/Canvas/Boosters/TVAdvertisement");
  ASSERT_EQ(game().totalCoins, "102500");
  // A day back and a restart: it reloads once more from now, and the wait is shown.
  clockForward(-86400);
  restart();
  EXPECT_TRUE(shown("/Canvas/Boosters/TVAdvertisement/TimeRemain"));
  EXPECT_EQ(remain("TVAdvertisement"), "00:03:00");
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "102500") << "still reloading";
  // An hour on (still 23 hours before the use) and a restart: usable.
  clockForward(3600);
  restart();
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "205000");
  // Set back while reloading, without a restart: refused, shown, and ready a reload later.
  clockForward(-5000);
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "205000");
  EXPECT_EQ(remain("TVAdvertisement"), "00:03:00");
  clockForward(180);
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_EQ(game().totalCoins, "307500");
}

// Counted from the first use, leaving aside any time the advert takes, the first delays end at 6 s
// (Manager) and 11 s (bills). The second uses start at 4 s and end at 10 s and 15 s. The checks at
// 7, 12 and 15.1 s each fall between an old end and a new one.
TEST_F(BoostersTest, AnOlderEffectDelayEndsOnlyItsOwnUse) {
  open(kTwoEstates);
  // The advert has to be ready before ReloadAll is pressed, because the offer is paid for by
  // watching it.
  advertReady();
  press("/Canvas/Boosters/UtilitiesBills");  // ends at 11 s
  press("/Canvas/Boosters/Manager");         // its indicator ends at 6 s
  runUntil(now() + 4.0);
  press("/Canvas/Boosters/ReloadAll");
  watchOffer();
  press("/Canvas/Boosters/UtilitiesBills");  // the second use ends 11 s from here
  press("/Canvas/Boosters/Manager");
  // The reload-all redraw puts the factor back to 1, so a 3 here proves that the second use was
  // accepted. Without this the later checks would mean nothing.
  ASSERT_EQ(game().bossterBill, 3.0f);
  runUntil(now() + 3.0);  // past the first Manager delay
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxManager"));
  runUntil(now() + 5.0);  // past the first bill delay, and the second Manager use is over
  EXPECT_EQ(game().bossterBill, 3.0f) << "the paid-for second use runs on";
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills"));
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxManager"));
  runUntil(now() + 3.1);
  EXPECT_EQ(game().bossterBill, 1.0f);
  EXPECT_FALSE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills"));
}

TEST_F(BoostersTest, ReloadAllThroughAWatchedAdvertMakesEveryBoosterReady) {
  open(kTwoEstates);
  advertReady();
  // Every booster has to be reloading first, otherwise the hidden displays after the reward would
  // prove nothing.
  for (const char* name : BoosterRules::kNames) press(std::string("/Canvas/Boosters/") + name);
  ASSERT_EQ(game().bossterBill, 3.0f);
  press("/Canvas/Boosters/ReloadAll");
  EXPECT_TRUE(shown("/Ads/AdPanel"));
  EXPECT_TRUE(shown("/Canvas/Boosters/UtilitiesBills/TimeRemain")) << "nothing changes before the reward";
  watchOffer();
  for (const char* name : BoosterRules::kNames)
    EXPECT_FALSE(shown(std::string("/Canvas/Boosters/") + name + "/TimeRemain")) << name;
  EXPECT_EQ(game().bossterBill, 1.0f) << "the running bill effect ends with the redraw";
  EXPECT_TRUE(shown("/Canvas/Boosters/Effects/FxUtilitiesBills")) << "its indicator waits for its delay";
  const std::string paid = game().totalCoins;
  // This booster pays at the moment of use, so a changed total is enough to show that the press
  // was accepted.
  press("/Canvas/Boosters/TVAdvertisement");
  EXPECT_NE(game().totalCoins, paid) << "usable again at once";

  // Declined: nothing changes.
  press("/Canvas/Boosters/ReloadAll");
  // Closing the offer without watching gives no reward. The advertisement was used just before, so
  // its display would be hidden had the reload been granted anyway.
  offer().close();
  EXPECT_TRUE(shown("/Canvas/Boosters/TVAdvertisement/TimeRemain"));
}

// Missing entries are filled with 1 and entries below 1 become 1, while good ones keep their
// place: [0,5,-3] turns into [1,5,1]. One entry of the wrong type makes the whole list unreadable,
// so ["a",2,3] gives [1,1,1]. The kept flag says whether the old text must survive as a backup.
TEST_F(BoostersTest, SavedLevelsThatCannotServeAreRepairedAndKept) {
  struct Case {
    const char* saved;
    std::vector<std::int32_t> levels;
    bool kept;
  };
  const Case cases[] = {
      {R"({"Items":[3,4,5]})", {3, 4, 5}, false},
      {R"({"Items":[2]})", {2, 1, 1}, true},
      {R"({"Items":[]})", {1, 1, 1}, true},
      {R"({"Items":[0,5,-3]})", {1, 5, 1}, true},
      {"not json", {1, 1, 1}, true},
      {R"({"Items":["a",2,3]})", {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Each case gets its own harness, so no backup from an earlier case can be found. The
    // fixture's scene is never opened, which is why the levels are read through
    // GameManager::Instance.
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.prefs()->setString("levelBosster", c.saved);
    ASSERT_TRUE(h.loadText(sceneText(), "s")) << h.error();
    h.frames(2);
    EXPECT_EQ(GameManager::Instance->LevelBosster, c.levels);
    // The repaired levels are written back during the start, without waiting for an upgrade.
    EXPECT_EQ(h.prefs()->getString("levelBosster"), JsonHelper::ToJson(c.levels));
    std::string backup;
    // The search uses only the start of the key, as the test does not fix what follows the dash.
    // rfind with position 0 matches at the beginning alone.
    for (const auto& e : h.prefs()->entries())
      if (e.key.rfind("levelBosster.backup-", 0) == 0) backup = e.key;
    EXPECT_EQ(!backup.empty(), c.kept);
    if (!backup.empty()) {
      EXPECT_EQ(h.prefs()->getString(backup), c.saved);
    }
  }
}

TEST_F(BoostersTest, ListRowsSellTheNextLevelComparingByValue) {
  open();
  ASSERT_EQ(game().itemBossters.size(), 3u);
  EXPECT_EQ(row(0).gameObject().name(), "UtilitiesBills");
  EXPECT_EQ(row(0).Level->text, "Level 1");
  EXPECT_EQ(row(0).Description->text, "Earned x3 in 00:11 seconds");
  EXPECT_EQ(row(1).Description->text, "10 tap/s for 00:06 seconds");
  EXPECT_EQ(row(2).Description->text, "$102,500 coins immediately");
  EXPECT_EQ(row(0).t_Upgrade->text, "Upgrade\n$11,000");

  // The price is 11000. Compared as text, "0011000" would lose to it although it is equal, and
  // judged by length, "0010999" would win although it is one coin short.
  const std::pair<const char*, bool> wallets[] = {
      {"10999", false}, {"11000", true}, {"0011000", true}, {"0010999", false}, {"99999999", true}};
  for (const auto& [wallet, clickable] : wallets) {
    author(game(), {{"totalCoins", wallet}});
    // author() changes the field without telling the rows, so the list must be refreshed before
    // the button shows the new state.
    game().RefreshBosster();
    EXPECT_EQ(row(0).Upgrade->interactable, clickable) << wallet;
  }

  author(game(), {{"totalCoins", "11000"}});
  // The wallet holds exactly the price, so the purchase leaves 0. The press also has to save the
  // levels and redraw the row with the next price, 2 x 12 x 1000 = 24,000.
  row(0).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "0");
  EXPECT_EQ(game().totalLevelProcess, 0u) << "a purchase takes no level progress";
  EXPECT_EQ(game().LevelBosster[0], 2);
  EXPECT_EQ(store().getString("levelBosster"), "{\"Items\":[2,1,1]}");
  EXPECT_EQ(row(0).Level->text, "Level 2");
  EXPECT_EQ(row(0).t_Upgrade->text, "Upgrade\n$24,000");
  row(0).Upgrade->press();  // not enough coins: nothing
  EXPECT_EQ(game().LevelBosster[0], 2);

  // Level 100 is the top of the list. The wallet is large enough for any listed price, so the dead
  // button is due to the level and not to the coins.
  author(game(), {{"LevelBosster", {100, 1, 1}}});
  author(game(), {{"totalCoins", "999999999999"}});
  game().RefreshBosster();
  EXPECT_EQ(row(0).t_Upgrade->text, "MAX");
  EXPECT_FALSE(row(0).Upgrade->interactable);
}

TEST_F(BoostersTest, TheListOpensFromTheScreenAndItsCloseControlShutsIt) {
  open();
  // The panel is hidden first; if it were already open, the check after the press would pass
  // without the button doing anything.
  find("/Panel")->setActive(false);
  press("/Canvas/Boosters/List");
  EXPECT_TRUE(shown("/Panel"));
  press("/Panel/Close");
  EXPECT_FALSE(shown("/Panel"));
}

}  // namespace
}  // namespace eb::test
