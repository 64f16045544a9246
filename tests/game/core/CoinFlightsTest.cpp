// Coins flying from paying estates to the counter on the authored game scene: now and then,
// never one per payout, and each ends on the counter.
#include "game/core/CoinFlights.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

class CoinFlightsTest : public ::testing::Test {
 protected:
  CoinFlightsTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    PreferenceStore& p = *harness.prefs();
    p.setInt("tutorial1", 1);
    p.setInt("tutorial2", 1);
    // Two built estates on the ground floor: two payouts a second without a tap.
    p.setString("buildingDatas", R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":0}},)"
                                 R"({"CurrentLevel":3,"Position":{"x":0,"y":3}}]}]})");
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.2);
    flights = harness.component<CoinFlights>("/Canvas/CoinFlights");
    ASSERT_NE(flights, nullptr);
  }
  TestHarness harness;
  CoinFlights* flights = nullptr;
};

TEST_F(CoinFlightsTest, NowAndThenACoinFliesToTheCounter) {
  // Ten seconds of ticks from two estates: twenty payouts, a coin every 2.5 seconds.
  const std::int32_t before = flights->launched();
  harness.advance(10.0);
  const std::int32_t fromTicks = flights->launched() - before;
  EXPECT_GE(fromTicks, 3);
  EXPECT_LE(fromTicks, 5);

  // Twenty taps in two seconds: a coin at most every 0.35 seconds.
  const std::int32_t beforeTaps = flights->launched();
  const std::string tap = "/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot0/House/Tap";
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(harness.tap(tap));
    harness.advance(0.1);
  }
  const std::int32_t fromTaps = flights->launched() - beforeTaps;
  EXPECT_GE(fromTaps, 5);
  EXPECT_LE(fromTaps, 8);
  EXPECT_LE(flights->inAir(), static_cast<std::size_t>(flights->poolSize));

  // Each lands on the counter's icon and goes.
  harness.advance(0.7);
  EXPECT_EQ(flights->inAir(), 0u);
  const Rect icon = harness.find("/Canvas/TopBar/Coins/Icon")->worldRect();
  bool landed = false;
  for (std::size_t i = 0; i < harness.find("/Canvas/CoinFlights")->childCount(); ++i) {
    GameObject* c = harness.find("/Canvas/CoinFlights")->child(i);
    if (c->name() != "Coin" || c == flights->coin) continue;
    const Rect r = c->worldRect();
    landed = std::abs(r.x + r.w / 2 - (icon.x + icon.w / 2)) < 1.0f &&
             std::abs(r.y + r.h / 2 - (icon.y + icon.h / 2)) < 1.0f;
  }
  EXPECT_TRUE(landed);
}

}  // namespace
}  // namespace eb
