// A build paid for and not yet placed: kept in the store, brought back into construct mode at the
// next start and after a rebuild, or paid back when it can no longer be placed.
#include "game/estates/PendingBuild.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/support/ShopScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// One placed estate as JSON, with the row in x and the column in y; the caller adds the array
// brackets.
std::string at(int level, int row, int column) {
  return "{\"CurrentLevel\":" + std::to_string(level) + ",\"Position\":{\"x\":" + std::to_string(row) +
         ",\"y\":" + std::to_string(column) + "}}";
}

// Two types that earn nothing, so the wallet stays where a test puts it: a kiosk built once and
// a bakery for 300.
std::string catalogue(const std::string& kiosks = "[" + at(3, 0, 0) + "]") {
  // By default one kiosk at level 3 takes slot (0, 0). Passing "[]" gives a catalogue with nothing
  // placed, and the bakery, type 1, begins without estates in either case.
  return "[" + estateType("Kiosk", 0, 0, 0.0f, 10.0f, 50, kiosks) + "," +
         estateType("Bakery", 0, 0, 0.0f, 10.0f, 300) + "]";
}

// Kiosks on all eight slots, two rows of four, which leaves a waiting build nowhere to go.
std::string fullBuilding() {
  std::string full = "[";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) full += std::string(r + c > 0 ? "," : "") + at(3, r, c);
  return full + "]";
}

// Each case gets its own empty store, so a key set by one cannot answer for another in which it
// should be absent.
TEST(PendingBuildRecord, ReadsWhatWasWrittenAndNothingElse) {
  struct Case {
    const char* index;  // nullptr: key absent
    const char* price;
    std::int32_t wantIndex;
    const char* wantPaid;
  };
  // An index of -1 means nothing waits, so the 300 beside it is ignored and the paid sum reads
  // "0". "0045" loses its zeros and becomes "45". "12x", an empty text and a missing price all
  // read as "0" but keep the index, so the build still waits and only the sum to pay back is lost.
  const Case cases[] = {
      {nullptr, nullptr, -1, "0"}, {"-1", "300", -1, "0"}, {"1", "300", 1, "300"}, {"2", "0045", 2, "45"},
      {"2", "12x", 2, "0"},        {"0", "", 0, "0"},      {"4", nullptr, 4, "0"},
  };
  for (const Case& c : cases) {
    MemoryPreferenceStore store;
    // nullptr leaves the key out altogether, which is a different case from storing an empty text.
    if (c.index != nullptr) store.setInt(PendingBuild::kIndexKey, std::stoi(c.index));
    if (c.price != nullptr) store.setString(PendingBuild::kPriceKey, c.price);
    const PendingBuild read = PendingBuild::read(store);
    EXPECT_EQ(read.index, c.wantIndex)
        << (c.index ? c.index : "absent") << " " << (c.price ? c.price : "absent");
    EXPECT_EQ(read.paid, c.wantPaid) << (c.price ? c.price : "absent");
  }
  MemoryPreferenceStore store;
  PendingBuild::write(store, PendingBuild{3, "1210"});
  EXPECT_EQ(PendingBuild::read(store).index, 3);
  EXPECT_EQ(PendingBuild::read(store).paid, "1210");
  PendingBuild::clear(store);
  EXPECT_FALSE(PendingBuild::read(store).waiting());
}

using PendingBuildTest = ShopTest;

TEST_F(PendingBuildTest, APaidBuildIsKeptUntilItsEstateIsPlaced) {
  start(catalogue());
  setCoins("1000");
  row(1).Upgrade->press();
  EXPECT_EQ(game().totalCoins, "700");
  EXPECT_EQ(store().getInt("pendingBuild", -1), 1);
  // The price is kept beside the type, because a build that can no longer be placed is paid back
  // from this sum.
  EXPECT_EQ(store().getString("pendingBuildPrice"), "300");
  ASSERT_TRUE(harness.tap(slot(1, 2)->path())) << harness.error();
  ASSERT_NE(houses().houseIn(slot(1, 2)), nullptr);
  // The default here is 0, so -1 can come only from a value really written when the estate was
  // placed; a key that was never touched would fail.
  EXPECT_EQ(store().getInt("pendingBuild", 0), -1);
  EXPECT_EQ(houses().buidings[1].buidingDatas.size(), 1u);
  // Still 700: the coins were taken at the press, and placing the estate costs nothing more.
  EXPECT_EQ(game().totalCoins, "700");
}

TEST_F(PendingBuildTest, AtStartAWaitingBuildReturnsToConstructModeAndIsPlacedOnce) {
  // The store is filled before start, since the waiting build is picked up while the scene comes
  // up.
  store().setInt("pendingBuild", 1);
  store().setString("pendingBuildPrice", "300");
  store().setString("totalCoins", "700");
  start(catalogue());
  EXPECT_EQ(houses().houseToBuidingIndex, 1);
  EXPECT_EQ(game().totalCoins, "700") << "restored, so not paid back";
  EXPECT_EQ(label(1), "Tap an\nempty slot");
  EXPECT_FALSE(handle(0, 0).receivesPointer()) << "the kiosk's slot";
  EXPECT_TRUE(handle(0, 1).receivesPointer());
  ASSERT_TRUE(harness.tap(slot(0, 1)->path())) << harness.error();
  ASSERT_NE(houses().houseIn(slot(0, 1)), nullptr);
  EXPECT_EQ(houses().buidings[1].buidingDatas.size(), 1u);
  // Placing the estate ends construct mode in memory and in the store, so the same payment cannot
  // put up a second one.
  EXPECT_EQ(houses().houseToBuidingIndex, -1);
  EXPECT_EQ(store().getInt("pendingBuild", 0), -1);
  EXPECT_EQ(game().totalCoins, "700");
}

TEST_F(PendingBuildTest, AtStartABuildWithNowhereToGoIsPaidBackOnce) {
  struct Case {
    const char* why;
    std::int32_t index;
    bool full;
  };
  // The first case has a valid type but no free slot. The second has free slots but an index of 7
  // in a catalogue of two types, so the index must be checked before it is used.
  for (const Case& c : {Case{"every slot taken", 1, true}, Case{"a type the catalogue lost", 7, false}}) {
    SCOPED_TRACE(c.why);
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    h.prefs()->setInt("pendingBuild", c.index);
    h.prefs()->setString("pendingBuildPrice", "300");
    h.prefs()->setString("totalCoins", "700");
    h.prefs()->setString("totalLevelProcess", "20");
    ASSERT_TRUE(h.loadText(shopScene(catalogue(c.full ? fullBuilding() : "[]")), "shop.scene.json"))
        << h.error();
    h.frames(3);
    // 700 in the wallet plus the 300 paid gives 1000.
    EXPECT_EQ(GameManager::Instance->totalCoins, "1000");
    EXPECT_EQ(GameManager::Instance->totalLevelProcess, 20u) << "a refund earns no level points";
    EXPECT_EQ(HouseController::Instance->houseToBuidingIndex, -1);
    EXPECT_EQ(h.prefs()->getInt("pendingBuild", 0), -1);
    // The refunded wallet and the cleared record must both be in the store. If the record stayed
    // behind, the next start would pay the 300 again.
    EXPECT_EQ(h.prefs()->getString("totalCoins"), "1000");
    EXPECT_EQ(HouseController::Instance->buidings[1].buidingDatas.size(), 0u);
  }
}

TEST_F(PendingBuildTest, AFloorUnlockKeepsTheWaitingBuild) {
  start(catalogue());
  setCoins("1000");
  row(1).Upgrade->press();
  ASSERT_EQ(houses().houseToBuidingIndex, 1);
  houses().UnlockNewFloor();
  // The rebuild needs these frames to finish; the slots checked below belong to the rebuilt
  // floors.
  harness.frames(3);
  EXPECT_EQ(houses().houseToBuidingIndex, 1) << "the rebuild brings construct mode back";
  // Neither charged a second time nor paid back: 1000 - 300 stays 700 through the rebuild and the
  // placing.
  EXPECT_EQ(game().totalCoins, "700");
  EXPECT_TRUE(handle(2, 3).receivesPointer()) << "the new floor's slots are marked too";
  ASSERT_TRUE(harness.tap(slot(2, 3)->path())) << harness.error();
  EXPECT_NE(houses().houseIn(slot(2, 3)), nullptr);
  EXPECT_EQ(houses().buidings[1].buidingDatas.size(), 1u);
  EXPECT_EQ(store().getInt("pendingBuild", 0), -1);
  EXPECT_EQ(game().totalCoins, "700");
}

}  // namespace
}  // namespace eb::test
