// The building on the authored game scene scrolls under the top bar: wheel and drag move the
// floors, never past the roof or the ground; a drag in move mode moves an estate instead; a
// floor bought is brought into view.
#include "game/estates/BuildingScroll.h"

#include "engine/harness/TestHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"
#include "game/estates/HouseController.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

constexpr const char* kFloors = "/Canvas/BuildingView/ContentGame/Floors/";

class BuildingScrollTest : public ::testing::Test {
 protected:
  BuildingScrollTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}

  // Five floors, an estate in the top floor's first slot and one on the ground floor.
  void SetUp() override {
    PreferenceStore& p = *harness.prefs();
    p.setInt("tutorial1", 1);
    p.setInt("tutorial2", 1);
    p.setInt("currentLevel", 80);
    p.setInt("floorCount", 5);
    p.setString("totalCoins", "900000000");
    p.setString("buildingDatas", R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":4,"y":0}},)"
                                 R"({"CurrentLevel":3,"Position":{"x":0,"y":1}}]}]})");
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
    view = harness.component<ScrollView>("/Canvas/BuildingView");
    ASSERT_NE(view, nullptr);
  }

  Rect content() const { return view->content->worldRect(); }
  Rect viewport() const { return view->viewportRect(); }
  Rect floor(int row) {
    return harness.find(std::string(kFloors) + "Floor " + std::to_string(row))->worldRect();
  }
  Vec2 middle() const {
    const Rect v = viewport();
    return {v.x + v.w * 0.5f, v.y + v.h * 0.5f};
  }
  void wheel(float notches) {
    harness.world().events().wheel(middle(), notches);
    harness.frames(2);
  }
  // The top floor lies wholly below whatever covers the top of the view.
  void expectTopFloorInView() {
    const Rect top = floor(4);
    const Rect panel = harness.find("/Canvas/NextFloor")->worldRect();
    EXPECT_LE(top.y + top.h, panel.y + 0.5f) << "under the next-floor panel";
    EXPECT_GE(top.y, viewport().y);
    EXPECT_NEAR(content().y + content().h, viewport().y + viewport().h, 0.5f) << "at the top, not past";
  }
  void expectGroundInView() {
    EXPECT_NEAR(content().y, viewport().y, 0.5f) << "at the ground, not past";
    EXPECT_GE(floor(0).y, viewport().y);
  }

  TestHarness harness;
  ScrollView* view = nullptr;
};

TEST_F(BuildingScrollTest, WheelAndDragReachTheTopFloorAndTheGroundAndStopThere) {
  ASSERT_GT(content().h, viewport().h + 300.0f) << "five floors do not fit";
  expectGroundInView();  // the game starts on the ground

  // Over an empty floor (no estate there to hit): the wheel towards the screen goes up.
  wheel(-3.0f);
  EXPECT_LT(content().y, viewport().y - 100.0f);
  wheel(-50.0f);
  expectTopFloorInView();
  wheel(-5.0f);
  expectTopFloorInView();

  wheel(50.0f);
  expectGroundInView();
  wheel(5.0f);
  expectGroundInView();

  // A finger dragged down over the floors pulls the upper floors into view, then lets go.
  const std::string from = std::string(kFloors) + "Floor 2/Houses/Slot2";
  const std::string to = std::string(kFloors) + "Floor 0/Houses/Slot2";
  const float before = content().y;
  ASSERT_TRUE(harness.drag(from, to, 10));
  EXPECT_LT(content().y, before - 200.0f);
  harness.advance(2.0);  // inertia runs out within the limits
  EXPECT_LE(content().y + content().h, viewport().y + viewport().h + 0.5f);
  EXPECT_GE(content().y + content().h, viewport().y + viewport().h - 0.5f - (content().h - viewport().h));
  // And a drag the other way far past the ground stops at the ground.
  ASSERT_TRUE(harness.drag("/Canvas/BuildingView", "/Canvas/TopBar", 10));
  harness.advance(2.0);
  expectGroundInView();
}

TEST_F(BuildingScrollTest, InMoveModeADragMovesTheEstateNotTheView) {
  GameManager::Instance->ActiveMoveMode();
  ASSERT_TRUE(DragHandle::isActive);
  const float before = content().y;
  HouseController& hc = *HouseController::Instance;
  ASSERT_NE(hc.houseIn(hc.pointers[0][1]), nullptr);
  ASSERT_TRUE(harness.drag(std::string(kFloors) + "Floor 0/Houses/Slot1",
                           std::string(kFloors) + "Floor 1/Houses/Slot3"));
  harness.frames(3);
  EXPECT_FLOAT_EQ(content().y, before);
  EXPECT_EQ(hc.houseIn(hc.pointers[0][1]), nullptr);
  EXPECT_NE(hc.houseIn(hc.pointers[1][3]), nullptr);
  GameManager::Instance->ActiveMoveMode();
}

TEST_F(BuildingScrollTest, AFloorBoughtIsBroughtIntoView) {
  expectGroundInView();
  auto* glide = harness.component<BuildingScroll>("/Canvas/BuildingView");
  ASSERT_NE(glide, nullptr);
  EXPECT_FALSE(glide->isGliding()) << "the saved floors are built without a glide";
  HouseController::Instance->UnlockNewFloor();
  harness.advance(0.1);
  EXPECT_TRUE(glide->isGliding());
  harness.advance(1.0);
  EXPECT_FALSE(glide->isGliding());
  ASSERT_NE(harness.find(std::string(kFloors) + "Floor 5"), nullptr);
  const Rect top = floor(5);
  const Rect panel = harness.find("/Canvas/NextFloor")->worldRect();
  EXPECT_LE(top.y + top.h, panel.y + 0.5f);
  EXPECT_GE(top.y, viewport().y);
  // The player can scroll away again at once.
  wheel(5.0f);
  EXPECT_GT(floor(5).y, top.y + 100.0f);
}

}  // namespace
}  // namespace eb
