// The tutorial's steps: the rules of Tutortial on a small scene, and both tutorials played on the
// authored game scene by pointer taps, as a new player would.
#include "game/services/Tutorials.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/HouseController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eb {
namespace {

constexpr const char* kSmallScene = R"({"objects":[{"name":"Hints","components":[
    {"type":"Tutorials","fields":{"tutorials":["Step0","Step1","Step2","Step3"]}}],
  "children":[{"name":"Step0","active":false},{"name":"Step1","active":false},
              {"name":"Step2","active":false},{"name":"Step3","active":false}]}]})";

class TutorialsTest : public ::testing::Test {
 protected:
  TutorialsTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void start(int first, int second) {
    if (first >= 0) harness.prefs()->setInt("tutorial1", first);
    if (second >= 0) harness.prefs()->setInt("tutorial2", second);
    ASSERT_TRUE(harness.loadText(kSmallScene, "tutorials.scene.json")) << harness.error();
    harness.frames(1);
  }
  int shown() { return Tutorials::Instance != nullptr ? Tutorials::Instance->shownStep() : -99; }
  TestHarness harness;
};

TEST_F(TutorialsTest, EachStepHidesTheOthersAndShowsOnlyItsOwn) {
  start(-1, -1);
  ASSERT_NE(Tutorials::Instance, nullptr);
  EXPECT_EQ(shown(), -1);
  for (int step : {0, 1, 2, 3, 1}) {
    Tutorials::Instance->Tutortial(step);
    EXPECT_EQ(shown(), step);
    int visible = 0;
    for (const char* path : {"/Hints/Step0", "/Hints/Step1", "/Hints/Step2", "/Hints/Step3"})
      visible += harness.active(path).value_or(false) ? 1 : 0;
    EXPECT_EQ(visible, 1) << "step " << step;
  }
  // A step without an overlay still clears the screen.
  Tutorials::Instance->Tutortial(4);
  EXPECT_EQ(shown(), -1);
  Tutorials::Instance->Tutortial(2);
  Tutorials::Instance->Tutortial(-7);
  EXPECT_EQ(shown(), -1);
  EXPECT_FALSE(harness.prefs()->hasKey("tutorial1"));
}

TEST_F(TutorialsTest, CompletionStepsStoreTheirKeyAndClearTheScreen) {
  start(-1, -1);
  Tutorials::Instance->Tutortial(2);
  Tutorials::Instance->Tutortial(-1);
  EXPECT_EQ(shown(), -1);
  EXPECT_EQ(harness.prefs()->getInt("tutorial1", 0), 1);
  EXPECT_FALSE(harness.prefs()->hasKey("tutorial2"));
  // The first tutorial is over: its steps are never shown again, the level-up hint still is.
  for (int step : {0, 1, 2}) {
    Tutorials::Instance->Tutortial(step);
    EXPECT_EQ(shown(), -1) << "step " << step;
  }
  Tutorials::Instance->Tutortial(3);
  EXPECT_EQ(shown(), 3);
  Tutorials::Instance->Tutortial(-2);
  EXPECT_EQ(shown(), -1);
  EXPECT_EQ(harness.prefs()->getInt("tutorial2", 0), 1);
  Tutorials::Instance->Tutortial(3);
  EXPECT_EQ(shown(), -1);
}

TEST_F(TutorialsTest, SecondDoneFirstNotKeepsTheFirstTutorial) {
  start(0, 1);
  ASSERT_NE(Tutorials::Instance, nullptr);
  Tutorials::Instance->Tutortial(3);
  EXPECT_EQ(shown(), -1);
  Tutorials::Instance->Tutortial(0);
  EXPECT_EQ(shown(), 0);
}

TEST_F(TutorialsTest, BothDoneRemovesTheObjectWhenCreated) {
  start(1, 1);
  EXPECT_EQ(Tutorials::Instance, nullptr);
  EXPECT_EQ(harness.find("/Hints"), nullptr);
  EXPECT_EQ(harness.find("/Hints/Step0"), nullptr);
}

// The authored scene, played with pointer taps: the hints let every tap through.
class GameTutorialTest : public ::testing::Test {
 protected:
  GameTutorialTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void start() {
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
  }
  int shown() { return Tutorials::Instance != nullptr ? Tutorials::Instance->shownStep() : -99; }
  void tap(const std::string& path) {
    ASSERT_TRUE(harness.tap(path)) << harness.error();
    harness.advance(0.4);  // lets the lower menu finish its animation
  }
  TestHarness harness;
};

constexpr const char* kTab = "/Canvas/LowerMenu/Tab";
constexpr const char* kClose = "/Canvas/LowerMenu/Close";
constexpr const char* kBuildFirst = "/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade";
constexpr const char* kGroundSlot = "/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot1";

TEST_F(GameTutorialTest, FirstTutorialFromShopTabToPlacedEstate) {
  start();
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(harness.active("/Canvas/Tutorials/Step0/Line"), true);
  tap(kTab);
  EXPECT_EQ(shown(), 1);
  // Closing the shop again points back at its tab; opening it shows the build hint again.
  tap(kClose);
  EXPECT_EQ(shown(), 0);
  tap(kTab);
  EXPECT_EQ(shown(), 1);
  tap(kBuildFirst);
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(HouseController::Instance->houseToBuidingIndex, 0);
  EXPECT_EQ(harness.prefs()->getInt("tutorial1", 0), 0);
  // The shop opened again while the estate waits, and closed: the hint goes back to the slots.
  tap(kTab);
  EXPECT_EQ(shown(), 1);
  tap(kClose);
  EXPECT_EQ(shown(), 2);
  tap(kGroundSlot);
  EXPECT_EQ(shown(), -1);
  EXPECT_EQ(harness.prefs()->getInt("tutorial1", 0), 1);
  EXPECT_NE(HouseController::Instance->houseIn(harness.find(kGroundSlot)), nullptr);

  // The next start shows nothing, and the shop no longer asks for a step.
  ASSERT_TRUE(harness.reload()) << harness.error();
  harness.advance(0.5);
  ASSERT_NE(Tutorials::Instance, nullptr);
  EXPECT_EQ(shown(), -1);
  tap(kTab);
  EXPECT_EQ(shown(), -1);
}

// The hint's pointer sits on its control's centre, also while the control slides with the menu.
TEST_F(GameTutorialTest, PointersFollowTheirControls) {
  start();
  auto centre = [&](const char* path) {
    const Rect r = harness.find(path)->worldRect();
    return Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  };
  auto expectOn = [&](const char* pointer, const char* control) {
    const Vec2 at = harness.find(pointer)->worldPosition();
    const Vec2 want = centre(control);
    EXPECT_NEAR(at.x, want.x, 1.0f) << pointer;
    EXPECT_NEAR(at.y, want.y, 1.0f) << pointer;
  };
  expectOn("/Canvas/Tutorials/Step0/Pointer", kTab);
  ASSERT_TRUE(harness.tap(kTab));
  harness.advance(0.1);  // the menu is still sliding up; the second hint rides along
  expectOn("/Canvas/Tutorials/Step1/Pointer", kBuildFirst);
  harness.advance(0.3);
  expectOn("/Canvas/Tutorials/Step1/Pointer", kBuildFirst);
  tap(kBuildFirst);
  expectOn("/Canvas/Tutorials/Step2/Pointer", kGroundSlot);
  // A rebuild replaces the slot by a new one at the same path; the view glides to the new floor.
  const Vec2 before = centre(kGroundSlot);
  HouseController::Instance->UnlockNewFloor();
  harness.advance(2.0);
  EXPECT_GT(std::abs(centre(kGroundSlot).y - before.y), 50.0f) << "the ground floor moved";
  EXPECT_EQ(shown(), 2);
  expectOn("/Canvas/Tutorials/Step2/Pointer", kGroundSlot);
}

TEST_F(GameTutorialTest, SecondTutorialFromFullBarToLevelUp) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setString("totalLevelProcess", "499");
  start();
  EXPECT_EQ(shown(), -1);
  GameManager::Instance->AddCoins("5", false, false);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(harness.active("/Canvas/TopBar/LevelProcess/LevelUp"), true);
  tap("/Canvas/TopBar/LevelProcess/LevelUp");
  EXPECT_EQ(shown(), -1);
  EXPECT_EQ(harness.prefs()->getInt("tutorial2", 0), 1);
  EXPECT_TRUE(GameManager::Instance->isWaitingLevelUp());
  // Coins keep coming while the wait runs; the full bar asks for the hint no more.
  GameManager::Instance->AddCoins("5", false, false);
  EXPECT_EQ(shown(), -1);

  ASSERT_TRUE(harness.reload()) << harness.error();
  harness.advance(0.5);
  EXPECT_EQ(Tutorials::Instance, nullptr);
  EXPECT_EQ(harness.find("/Canvas/Tutorials"), nullptr);
}

TEST_F(GameTutorialTest, BothDoneShowNoOverlayAtAll) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  harness.prefs()->setString("totalLevelProcess", "600");
  start();
  EXPECT_EQ(Tutorials::Instance, nullptr);
  EXPECT_EQ(harness.find("/Canvas/Tutorials"), nullptr);
  EXPECT_EQ(harness.active("/Canvas/TopBar/LevelProcess/LevelUp"), true);
  tap(kTab);
  tap(kBuildFirst);
  tap(kGroundSlot);
  EXPECT_NE(HouseController::Instance->houseIn(harness.find(kGroundSlot)), nullptr);
}

}  // namespace
}  // namespace eb
