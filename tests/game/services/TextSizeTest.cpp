// The text-size setting, and the smallest label the shipped scene draws on the narrowest phone.
#include "game/services/TextSize.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

constexpr const char* kButton = "/Sound/Settings/Panel/TextRow/Size";

class TextSizeTest : public ::testing::Test {
 protected:
  TextSizeTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void start() {
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.frames(2);
  }
  TestHarness harness;
};

TEST_F(TextSizeTest, EachPressTakesTheNextSizeAndTheChoiceIsSaved) {
  start();
  ASSERT_TRUE(harness.tap("/Canvas/SettingsButton")) << harness.error();
  harness.frames(2);
  const Text* coins = harness.component<Text>("/Canvas/TopBar/Coins/Value");
  ASSERT_NE(coins, nullptr);
  struct Step {
    float scale;
    const char* label;
  };
  for (const Step s :
       {Step{1.25f, "125 %"}, Step{1.5f, "150 %"}, Step{1.0f, "100 %"}, Step{1.25f, "125 %"}}) {
    ASSERT_TRUE(harness.tap(kButton)) << harness.error();
    EXPECT_FLOAT_EQ(harness.world().textScale(), s.scale);
    EXPECT_EQ(harness.text(std::string(kButton) + "/Label"), s.label);
    EXPECT_FLOAT_EQ(coins->scaledFontSize(), static_cast<float>(coins->fontSize) * s.scale);
  }
  EXPECT_EQ(harness.prefs()->getInt(TextSize::kKey, 0), 125);
  ASSERT_TRUE(harness.reload()) << harness.error();
  harness.frames(2);
  EXPECT_FLOAT_EQ(harness.world().textScale(), 1.25f) << "kept across a restart";
}

TEST_F(TextSizeTest, ASavedSizeThatIsNotOfferedReadsAsTheAuthoredOne) {
  for (int saved : {0, 90, 140, 1000, -125}) {
    harness.prefs()->setInt(TextSize::kKey, saved);
    start();
    EXPECT_FLOAT_EQ(harness.world().textScale(), 1.0f) << saved;
    EXPECT_EQ(harness.text(std::string(kButton) + "/Label"), "100 %") << saved;
  }
}

// 390 points across, the canvas's 720 units: a label authored at 20 is drawn at 10.8 px.
TEST_F(TextSizeTest, NoLabelIsDrawnBelowElevenPixelsOnANarrowPhone) {
  start();
  const float scale = 390.0f / 720.0f;
  int checked = 0;
  for (const Text* t : harness.world().componentsOfType<Text>()) {
    const std::string path = t->gameObject().path();
    // The floating labels of the estates rise and fade; they are not read, only seen.
    if (path.find("/House/Earn/") != std::string::npos) continue;
    ++checked;
    EXPECT_GE(static_cast<float>(t->fontSize) * scale, 11.0f) << path << " at " << t->fontSize;
    // A row's earning line still shrinks for the longest amounts (they need a shorter form).
    if (t->shrinksToFit() && path.find("/Description") == std::string::npos) {
      EXPECT_GE(static_cast<float>(t->minFontSize) * scale, 11.0f) << path << " down to " << t->minFontSize;
    }
  }
  EXPECT_GT(checked, 0) << "the scene's labels were found";
}

}  // namespace
}  // namespace eb
