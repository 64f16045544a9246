/*
 * Checks how saved data is judged and mended before the game uses it. Coin totals are accepted or
 * refused as text, and a value worth keeping is copied under a backup key. Estate placements are
 * repaired in place against a floor count, which can itself be worked out from the placements. A
 * position holds the floor row in x and the column, 0 to 3, in y.
 */
#include "game/core/SaveGuard.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/estates/Buiding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eb {
namespace {

TEST(SaveGuard, CoinTotals) {
  struct Case {
    std::string text;
    bool usable;
  };
  // The limit is 60 digits after leading zeros: 60 nines pass, 61 fail, and a hundred zeros before
  // a 5 count as one digit. Empty text is accepted.
  const Case cases[] = {
      {"0", true},
      {"", true},
      {"000123", true},
      {std::string(60, '9'), true},
      {std::string(100, '0') + "5", true},  // leading zeros are not digits of the value
      {"-5", false},
      {"abc", false},
      {"12 000", false},
      {"1e9", false},
      {std::string(61, '9'), false},
      {"1" + std::string(9999, '0'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SaveGuard::isUsableCoinTotal(c.text), c.usable) << c.text.substr(0, 20);
}

TEST(SaveGuard, BackupKeysNeverOverwriteEachOther) {
  MemoryPreferenceStore store;
  EXPECT_EQ(SaveGuard::keep(store, "totalCoins", "abc", "20261222-230000"),
            "totalCoins.backup-20261222-230000");
  // The same key and time stamp come up twice, so the second copy gets "-2" and the first stays
  // intact.
  EXPECT_EQ(SaveGuard::keep(store, "totalCoins", "xyz", "20261222-230000"),
            "totalCoins.backup-20261222-230000-2");
  EXPECT_EQ(store.getString("totalCoins.backup-20261222-230000"), "abc");
  EXPECT_EQ(store.getString("totalCoins.backup-20261222-230000-2"), "xyz");
}

Buiding typeAt(std::vector<Vec2> positions) {
  Buiding b;
  for (Vec2 p : positions) b.buidingDatas.push_back(BuidingData{1, p});
  return b;
}

std::vector<Vec2> positionsOf(const Buiding& b) {
  std::vector<Vec2> out;
  for (const auto& d : b.buidingDatas) out.push_back(d.Position);
  return out;
}

TEST(SaveGuard, PlacementsThatFitStayUntouched) {
  std::vector<Buiding> cat = {typeAt({{0, 0}, {1, 3}}), typeAt({{0, 1}})};
  // The return value tells whether anything was changed, so a layout that fits gives false.
  EXPECT_FALSE(SaveGuard::repairPlacements(cat, 2));
  EXPECT_EQ(positionsOf(cat[0]), (std::vector<Vec2>{{0, 0}, {1, 3}}));
}

TEST(SaveGuard, BadPlacementsMoveToFreeSlotsOrGo) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::vector<Buiding> catalogue;
    std::int32_t floors;
    std::vector<std::vector<Vec2>> expected;
  };
  // Valid placements keep their slots before others are moved: with {-1,0} listed ahead of {0,0},
  // the second stays and the first goes to {0,1}. Free slots are taken from {0,0} onwards, and of
  // two estates in one slot the earlier keeps it.
  const std::vector<Case> cases = {
      {"row beyond the building", {typeAt({{0, 0}, {5, 1}})}, 2, {{{0, 0}, {0, 1}}}},
      {"column beyond the floor", {typeAt({{0, 4}})}, 2, {{{0, 0}}}},
      {"negative row", {typeAt({{-1, 0}, {0, 0}})}, 1, {{{0, 1}, {0, 0}}}},
      {"not a number", {typeAt({{nan, 2}})}, 1, {{{0, 0}}}},
      {"two estates in one slot", {typeAt({{0, 0}}), typeAt({{0, 0}})}, 1, {{{0, 0}}, {{0, 1}}}},
      {"no slot left: dropped",
       {typeAt({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 3}})},
       1,
       {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}},
  };
  // Each case is copied because the repair changes the catalogue it is given.
  for (Case c : cases) {
    EXPECT_TRUE(SaveGuard::repairPlacements(c.catalogue, c.floors)) << c.what;
    for (std::size_t t = 0; t < c.expected.size(); ++t)
      EXPECT_EQ(positionsOf(c.catalogue[t]), c.expected[t]) << c.what;
  }
}

TEST(SaveGuard, FloorCountForPlacements) {
  // Two floors is the minimum. Rows count from zero, so a highest row of 4 needs five floors.
  EXPECT_EQ(SaveGuard::floorsForPlacements({}), 2);
  EXPECT_EQ(SaveGuard::floorsForPlacements({typeAt({{0, 0}, {4, 3}})}), 5);
  // An absurd row does not make the building absurd.
  EXPECT_EQ(SaveGuard::floorsForPlacements({typeAt({{1.0e9f, 0}})}), 2);
}

}  // namespace
}  // namespace eb
