// The authored game scene gives the game manager every object its level, menu and advert
// operations reach, and holds the shared dialog and advert panel once each.
#include "engine/harness/TestHarness.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/progression/DialogController.h"
#include "game/services/AdPanel.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// Loads the real game scene and runs three frames of 0.02 seconds, so the components have started
// before a test looks at them. The load is an ASSERT because game() dereferences
// GameManager::Instance unchecked.
class GameManagerSceneTest : public ::testing::Test {
 protected:
  GameManagerSceneTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.setFrameDelta(0.02f); }
  void SetUp() override {
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.frames(3);
    ASSERT_NE(GameManager::Instance, nullptr);
  }
  GameManager& game() { return *GameManager::Instance; }
  TestHarness harness;
};

TEST_F(GameManagerSceneTest, SharedDialogAndAdvertPanelExistOnce) {
  EXPECT_EQ(harness.world().componentsOfType<DialogController>().size(), 1u);
  EXPECT_EQ(harness.world().componentsOfType<AdPanel>().size(), 1u);
  EXPECT_EQ(harness.world().componentsOfType<GameManager>().size(), 1u);
  ASSERT_NE(game().AdPanel, nullptr);
  // On the left AdPanel is the manager's field holding an object, and in the template argument it
  // is the component type that object must carry.
  EXPECT_NE(game().AdPanel->getComponent<AdPanel>(), nullptr);
}

TEST_F(GameManagerSceneTest, AnimatorsHaveTheStatesAndTriggersTheGameUses) {
  for (Animator* a : {game().lowerAnim, game().rateApp}) {
    ASSERT_NE(a, nullptr);
    // The message calls front() on the list of problems, which is fine because gtest evaluates a
    // streamed message just when the check fails.
    EXPECT_TRUE(a->problems().empty()) << a->gameObject().path() << ": " << a->problems().front();
    EXPECT_EQ(a->currentStateName(), "Closed") << a->gameObject().path();
    // Each trigger gets half a second to finish its transition, and ending in Closed shows the
    // cycle can be repeated.
    a->setTrigger("Open");
    harness.advance(0.5);
    EXPECT_EQ(a->currentStateName(), "Opened") << a->gameObject().path();
    a->setTrigger("Close");
    harness.advance(0.5);
    EXPECT_EQ(a->currentStateName(), "Closed") << a->gameObject().path();
  }
}

TEST_F(GameManagerSceneTest, ShopTabOpensTheLowerMenuAndItsCloseControlShutsIt) {
  ASSERT_TRUE(harness.tap("/Canvas/LowerMenu/Tab")) << harness.error();
  harness.advance(0.5);
  EXPECT_EQ(game().lowerAnim->currentStateName(), "Opened");
  ASSERT_TRUE(harness.tap("/Canvas/LowerMenu/Close")) << harness.error();
  harness.advance(0.5);
  EXPECT_EQ(game().lowerAnim->currentStateName(), "Closed");
}

TEST_F(GameManagerSceneTest, TheGemCounterShowsOnlyOnceThereAreGems) {
  EXPECT_EQ(harness.active("/Canvas/TopBar/Gems"), false) << "a new player has none";
  for (const char* gems : {"3", "0", "000", "12"}) {
    // The field is set directly, past the usual ways of gaining gems, so UpdateGems has to be
    // called by hand to refresh the counter. "000" is zero by value and must hide it just as "0"
    // does.
    test::author(game(), {{"totalGems", gems}});
    game().UpdateGems();
    EXPECT_EQ(harness.active("/Canvas/TopBar/Gems"), !StringMath::isZero(gems)) << gems;
  }
  EXPECT_EQ(harness.text("/Canvas/TopBar/Gems/Value").value_or("?"), "12");
}

TEST_F(GameManagerSceneTest, LevelBarAndNextFloorPanelAreDrawn) {
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/Levels"), "Level 1");
  EXPECT_EQ(harness.active("/Canvas/TopBar/LevelProcess/LevelUp"), false);
  EXPECT_EQ(harness.text("/Canvas/NextFloor/RequireLevel/Title"), "Require level ");
  EXPECT_EQ(harness.text("/Canvas/NextFloor/RequireLevel/Level/Badge/Number"), "20");
  // 500 points are enough at level 1 to bring up the level-up button, and it must be active at
  // once, with no frame in between.
  game().AddLevelProcess(500);
  EXPECT_EQ(harness.active("/Canvas/TopBar/LevelProcess/LevelUp"), true);
  ASSERT_TRUE(harness.tap("/Canvas/TopBar/LevelProcess/LevelUp")) << harness.error();
  // The tap starts a wait instead of finishing the level, and the same button then offers to
  // shorten it.
  EXPECT_TRUE(game().isWaitingLevelUp());
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/LevelUp/Caption"), "Accelerate");
}

}  // namespace
}  // namespace eb
