// The wallet's displays against many earnings in one frame (the "Manager" booster taps every
// estate thirty times a second): the wallet, the level points and their saved values are exact
// after each earning, the level-up button comes at once, and the coin label and the level bar
// show the exact totals before any late update of the frame reads them.
#include "engine/ui/Slider.h"
#include "game/support/LevelScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eb::test {
namespace {

// What the frame's late updates see of the coin label and the level bar.
class LateReader : public Component {
  EB_COMPONENT(LateReader)
 public:
  Text* coins = nullptr;
  Slider* bar = nullptr;
  std::vector<std::string> labels;
  std::vector<float> fills;

  void fields(FieldSink& f) override { f("coins", coins)("bar", bar); }

 protected:
  void onLateUpdate() override {
    labels.push_back(coins->text);
    fills.push_back(bar->value());
  }
};

class WalletDisplayTest : public ::testing::Test {
 protected:
  WalletDisplayTest()
      : harness(EB_ASSETS_DIR, [](ComponentRegistry& r) {
          registerGameComponents(r);
          r.add<LateReader>();
        }) {
    harness.setFrameDelta(0.01f);
    harness.services().ads = &ads;
  }
  void SetUp() override {
    std::string scene = levelScene("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]");
    const std::string coins = R"({"name":"Coins","components":[{"type":"Text"}]},)";
    const auto at = scene.find(coins);
    ASSERT_NE(at, std::string::npos);
    // Before the game manager's object, as every display of the game scene is.
    scene.insert(at + coins.size(), R"({"name":"Reader","components":[{"type":"LateReader","fields":
        {"coins":"/Canvas/Coins#Text","bar":"/Canvas/LevelProcess/Slider#Slider"}}]},)");
    ASSERT_TRUE(harness.loadText(scene, "level.scene.json")) << harness.error();
    harness.frames(3);
    ASSERT_NE(GameManager::Instance, nullptr);
    reader = harness.component<LateReader>("/Canvas/Reader");
    ASSERT_NE(reader, nullptr);
  }

  GameManager& game() { return *GameManager::Instance; }
  PreferenceStore& store() { return *harness.prefs(); }
  std::string text(const char* path) { return harness.text(path).value_or("?"); }
  bool shown(const char* path) { return harness.active(path).value_or(false); }
  float fill() { return harness.component<Slider>(kBar)->value(); }
  // Runs `action` from the next frame's timers (after its input, before its late update).
  void inNextFrame(std::function<void()> action) {
    game().startTimer("test", 0.001f, std::move(action));
    harness.frames(1);
  }
  // Earns `amount` `times` times, checking the saved values after each earning.
  void earn(const char* amount, int times, const std::function<void()>& after = {}) {
    for (int i = 0; i < times; ++i) {
      game().AddCoins(amount, false, false);
      ASSERT_EQ(store().getString("totalCoins"), game().totalCoins);
      ASSERT_EQ(store().getString("totalLevelProcess"), std::to_string(game().totalLevelProcess));
      if (after) after();
    }
  }

  static constexpr const char* kLevelUp = "/Canvas/LevelProcess/LevelUp";
  static constexpr const char* kBar = "/Canvas/LevelProcess/Slider";

  FakeAdService ads;
  TestHarness harness;
  LateReader* reader = nullptr;
};

TEST_F(WalletDisplayTest, EarningsInAFrameAreDrawnExactlyBeforeItsLateUpdates) {
  inNextFrame([&] { earn("7", 60); });
  EXPECT_EQ(game().totalCoins, "420");
  EXPECT_EQ(text("/Canvas/Coins"), "420");
  EXPECT_EQ(text("/Canvas/LevelProcess/Levels"), "Level 1");
  EXPECT_FLOAT_EQ(fill(), 420.0f / 500.0f);
  EXPECT_EQ(reader->labels.back(), "420") << "the late updates of the frame see the wallet";
  EXPECT_FLOAT_EQ(reader->fills.back(), 420.0f / 500.0f);
  EXPECT_FALSE(shown(kLevelUp));

  // The earning that fills the bar brings the level-up button at once, inside the frame.
  bool buttonAtOnce = true;
  inNextFrame([&] {
    earn("7", 20, [&] {
      if (game().totalLevelProcess >= 500) buttonAtOnce = buttonAtOnce && shown(kLevelUp) && !shown(kBar);
    });
  });
  EXPECT_TRUE(buttonAtOnce);
  EXPECT_EQ(text("/Canvas/Coins"), "560");
  EXPECT_EQ(reader->labels.back(), "560");
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  EXPECT_EQ(store().getString("totalLevelProcess"), "560");
}

TEST_F(WalletDisplayTest, ASpendInAFrameAndAnEarningBetweenFramesDrawAtOnce) {
  game().AddCoins("500", false, true);  // between frames, as a script or the console does
  EXPECT_EQ(text("/Canvas/Coins"), "500");

  std::string afterSpend;
  inNextFrame([&] {
    earn("5", 3);
    game().AddCoins("115", true, false);
    afterSpend = text("/Canvas/Coins");
  });
  EXPECT_EQ(afterSpend, "400") << "a spend redraws at once, the earnings before it included";
  EXPECT_EQ(text("/Canvas/Coins"), "400");

  game().AddCoins("20", false, false);
  EXPECT_EQ(text("/Canvas/Coins"), "420");
  EXPECT_FLOAT_EQ(fill(), 35.0f / 500.0f);
}

}  // namespace
}  // namespace eb::test
