#include "engine/platform/ApplicationFocus.h"
#include "game/support/BuildingScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// The stamp of the device clock's present moment, as the game writes it.
std::string stampNow(TestHarness& h) {
  // The top bit is set on top of the ticks, so the signed number written out is negative.
  const std::uint64_t bits = static_cast<std::uint64_t>(h.deviceClock()->utcNow().ticks) | (1ULL << 63);
  return std::to_string(static_cast<std::int64_t>(bits));
}

// A built shop earning 40 a second at (0, 0) and one under construction at (0, 1).
const char* kPlacements = R"({"Items":[{"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}},
  {"CurrentLevel":-1,"Position":{"x":0,"y":1}}]}]})";

std::string catalogue() {
  return "[" + estateType("Shop", 0, 40, 0.0f, 1000.0f, 1) + "]";
}

TEST(OfflineEarnings, RegainingFocusCountsBuiltEstatesAgainButMakesNoOffer) {
  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  h.setFrameDelta(0.01f);
  h.prefs()->setString("lastTimeEarn", stampNow(h));
  h.prefs()->setString("buildingDatas", kPlacements);
  // The stamp above was taken at the old time, so the load finds exactly 100 s away.
  h.deviceClock()->advance(100);
  ASSERT_TRUE(h.loadText(buildingScene(catalogue()), "offline.scene.json")) << h.error();
  h.frames(3);
  // 100 s x 80 a second (the estate under construction counts its base too) x 0.14.
  ASSERT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"), "1,120");
  ASSERT_EQ(GameManager::Instance->lastCoinEarn, 0u);

  h.advance(2.0);
  h.deviceClock()->advance(3600);
  sendApplicationFocus(h.world(), false);
  EXPECT_EQ(GameManager::Instance->lastCoinEarn, 0u) << "losing focus does nothing";
  sendApplicationFocus(h.world(), true);
  // The count made at load gave 80 for the same two estates, so this 40 shows that regaining focus
  // counts in a different way.
  EXPECT_EQ(GameManager::Instance->lastCoinEarn, 40u) << "only the built estate counts";
  EXPECT_FLOAT_EQ(HouseController::Instance->LastTimeFocus(), static_cast<float>(h.world().clock().time));
  h.advance(1.0);
  // By the formula above, 3600 s at 40 a second would have offered 20,160.
  EXPECT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"), "1,120") << "no second offer";
}

TEST(OfflineEarnings, ClockSetBackBeforeTheStampOffersNothingAndPaysNothingNegative) {
  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  h.setFrameDelta(0.01f);
  h.prefs()->setString("lastTimeEarn", stampNow(h));
  h.prefs()->setString("buildingDatas", kPlacements);
  h.prefs()->setString("totalCoins", "500");
  // The saved stamp now lies two hours ahead of the clock, which gives a negative time away.
  h.deviceClock()->advance(-7200);
  ASSERT_TRUE(h.loadText(buildingScene(catalogue()), "offline.scene.json")) << h.error();
  EXPECT_EQ(GameManager::Instance->lastTimeEarn, -7200);
  h.frames(3);
  EXPECT_EQ(h.text("/Canvas/Dialog/Title").value_or("?"), "");
  EXPECT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"), "");
  EXPECT_EQ(GameManager::Instance->lastCoinEarn, 80u) << "no offer, so nothing is reset";
  h.advance(1.0);
  EXPECT_EQ(GameManager::Instance->totalCoins, "580") << "the estate earns on as usual";
  // The next earning restamps with the earlier clock, so the following start measures from it.
  h.deviceClock()->advance(60);
  TestHarness next(EB_ASSETS_DIR, registerGameComponents);
  // The second start continues from the first one's clock and stamp, and both must be in place
  // before its scene loads.
  next.deviceClock()->set(h.deviceClock()->utcNow());
  next.prefs()->setString("lastTimeEarn", h.prefs()->getString("lastTimeEarn"));
  ASSERT_TRUE(next.loadText(buildingScene("[]"), "offline.scene.json")) << next.error();
  // Measured from the first stamp instead, the result would be about -7200 + 60 = -7140.
  EXPECT_GE(GameManager::Instance->lastTimeEarn, 59);
  EXPECT_LE(GameManager::Instance->lastTimeEarn, 61);
}

// The value backed up beside key, or "<none>".
std::string backupOf(PreferenceStore& store, const std::string& key) {
  for (const auto& e : store.entries())
    if (e.key.rfind(key + ".backup-", 0) == 0) return e.value;
  return "<none>";
}

TEST(OfflineEarnings, AStampThatCannotBeReadIsNoStampAndIsKeptAside) {
  // Not a number, a number past the year 9999, the instant 0, nothing: none of them was written
  // by the game, so none may count the time since the year 1.
  for (const std::string bad : {"yesterday", "99999999999999999999", "-9223372036854775808", "0", ""}) {
    SCOPED_TRACE(bad);
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    h.prefs()->setString("lastTimeEarn", bad);
    h.prefs()->setString("buildingDatas", kPlacements);
    ASSERT_TRUE(h.loadText(buildingScene(catalogue()), "offline.scene.json")) << h.error();
    EXPECT_EQ(GameManager::Instance->lastTimeEarn, 0);
    h.frames(3);
    EXPECT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"), "") << "no offer";
    EXPECT_EQ(backupOf(*h.prefs(), "lastTimeEarn"), bad);
    bool said = false;
    for (const auto& m : h.logMessages())
      said = said || m.message.find("lastTimeEarn is not a date stamp") == 0;
    EXPECT_TRUE(said);
    // The key holds a stamp again: the next start measures from this one.
    EXPECT_NE(h.prefs()->getString("lastTimeEarn"), bad);
  }
}

}  // namespace
}  // namespace eb::test
