// Construct mode on the authored game scene: the free slots show their marker picture and pulse,
// the hint above the shop tab says what they are for, and both go once the estate is placed.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/estates/HouseController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eb {
namespace {

class ConstructMarkersTest : public ::testing::Test {
 protected:
  ConstructMarkersTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
  }
  GameObject* slot(int row, int column) {
    return HouseController::Instance->pointers.at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(column));
  }
  Image& image(int row, int column) { return *slot(row, column)->getComponent<Image>(); }
  TestHarness harness;
};

TEST_F(ConstructMarkersTest, FreeSlotsPulseWithTheirMarkerUntilTheEstateIsPlaced) {
  EXPECT_EQ(harness.active("/Canvas/ConstructUI"), false);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(image(0, c).color.a, 0.0f) << "idle slots are invisible";

  ASSERT_TRUE(harness.tap("/Canvas/LowerMenu/Tab"));
  harness.advance(0.4);
  ASSERT_TRUE(harness.tap("/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade"));
  harness.advance(0.4);
  ASSERT_EQ(HouseController::Instance->houseToBuidingIndex, 0);
  EXPECT_EQ(harness.active("/Canvas/ConstructUI"), true);
  EXPECT_EQ(harness.text("/Canvas/ConstructUI/Hint"), "Tap a marked slot to build there");

  // Each free slot shows its picture untinted, and its alpha and size breathe over time.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    harness.advance(0.05);
    const Image& marker = image(1, 2);
    EXPECT_EQ(marker.color.r, 1.0f);
    EXPECT_EQ(marker.color.b, 1.0f);
    EXPECT_FALSE(marker.sprite.path.empty());
    lowest = std::min(lowest, marker.color.a);
    highest = std::max(highest, marker.color.a);
  }
  EXPECT_GE(lowest, 0.6f) << "a gentle pulse, never gone";
  EXPECT_GE(highest, 0.95f);
  EXPECT_GT(highest - lowest, 0.2f);

  ASSERT_TRUE(harness.tap(slot(0, 1)->path())) << harness.error();
  EXPECT_EQ(HouseController::Instance->houseToBuidingIndex, -1);
  EXPECT_EQ(harness.active("/Canvas/ConstructUI"), false);
  harness.advance(1.0);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(image(r, c).color.a, 0.0f) << r << "," << c;
      EXPECT_EQ(slot(r, c)->rect().localScale.x, 1.0f) << r << "," << c;
      EXPECT_FALSE(slot(r, c)->getComponent<Animator>()->enabled()) << "no pulse while idle";
    }
}

}  // namespace
}  // namespace eb
