// The authored game scene: it loads, builds the building and holds sound content.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/managers/Achievements.h"
#include "game/managers/ItemBosster.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ManagersController.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace eb {
namespace {

// Loads the authored scene into a new harness for each test and runs three frames, so the tests
// see objects that have already started. They then work from two sides: through the static
// Instance pointers for game state, and through the harness by object path for what a player sees
// and taps. Renaming or moving a scene object therefore breaks the paths used here.
class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    // A failed load ends SetUp at once, and GoogleTest then skips the test body, so the bodies do
    // not check the load again.
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.frames(3);
  }
  TestHarness harness;
};

TEST_F(GameSceneTest, StartsWithTheWalletAndTwoEmptyFloors) {
  EXPECT_EQ(harness.text("/Canvas/TopBar/Coins/Value"), "0");
  EXPECT_EQ(harness.text("/Canvas/TopBar/Gems/Value"), "0");
  EXPECT_EQ(harness.active("/Canvas/TopBar/Managers"), false);
  HouseController& hc = *HouseController::Instance;
  // Fatal on purpose: the checks below mean nothing if the floors were not built.
  ASSERT_EQ(hc.pointers.size(), 2u);
  for (const auto& row : hc.pointers)
    for (GameObject* slot : row) {
      ASSERT_NE(slot, nullptr);
      EXPECT_NE(slot->getComponent<DragHandle>(), nullptr);
      EXPECT_TRUE(slot->activeInHierarchy());
      EXPECT_EQ(hc.houseIn(slot), nullptr);
    }
  // Reads what the harness has logged by now, so an error during the load or the first frames
  // fails the test even when the objects look right.
  for (const auto& e : harness.logMessages()) EXPECT_NE(e.kind, LogKind::Error) << e.message;
}

TEST_F(GameSceneTest, FloorDesignsShareTheSlotsAndDifferInTheirPicture) {
  const std::vector<GameObject*>& designs = HouseController::Instance->Floors;
  ASSERT_EQ(designs.size(), 3u);
  const char* pictures[] = {"pictures/floors/floor-0-brick.png", "pictures/floors/floor-1-tile.png",
                            "pictures/floors/floor-2-stone.png"};
  for (std::size_t d = 0; d < designs.size(); ++d) {
    SCOPED_TRACE(d);
    ASSERT_NE(designs[d], nullptr);
    EXPECT_EQ(designs[d]->name(), "Floor");
    ASSERT_NE(designs[d]->getComponent<Image>(), nullptr);
    EXPECT_EQ(designs[d]->getComponent<Image>()->sprite.path, pictures[d]);
    EXPECT_FALSE(designs[d]->getComponent<Image>()->raycastTarget);
    GameObject* houses = designs[d]->find("Houses");
    ASSERT_NE(houses, nullptr);
    ASSERT_GE(houses->childCount(), 4u);
    // The first four children must be Slot0 to Slot3 in that order; further children are allowed
    // and not looked at.
    for (std::size_t c = 0; c < 4; ++c) {
      GameObject* slot = houses->child(c);
      EXPECT_EQ(slot->name(), "Slot" + std::to_string(c));
      EXPECT_NE(slot->getComponent<DragHandle>(), nullptr);
      // Compares only x, with the same slot of design 0, so changing a floor's design leaves its
      // slots in their columns. For d = 0 the design is compared with itself.
      EXPECT_EQ(slot->rect().anchoredPosition.x,
                designs[0]->find("Houses")->child(c)->rect().anchoredPosition.x);
    }
  }
}

TEST_F(GameSceneTest, CatalogueRisesInLevelAndHasItsPictures) {
  const auto& catalogue = HouseController::Instance->buidings;
  ASSERT_GE(catalogue.size(), 12u);
  EXPECT_EQ(catalogue[0].RequireLevel, 0);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const Buiding& t = catalogue[i];
    SCOPED_TRACE(t.Name);
    // Level, price and revenue must rise strictly, so two neighbouring types with the same price
    // fail. The first type has no predecessor, and the guard keeps i - 1 from wrapping.
    if (i > 0) {
      EXPECT_GT(t.RequireLevel, catalogue[i - 1].RequireLevel);
      EXPECT_GT(t.Price, catalogue[i - 1].Price);
      EXPECT_GT(t.Revenue, catalogue[i - 1].Revenue);
    }
    EXPECT_GT(t.TimeBuilding, 0.0f);
    EXPECT_GE(static_cast<float>(t.Revenue), t.RevenueCoefficient) << "no negative earning at level -1";
    ASSERT_EQ(t.buidingUpgrades.size(), 3u);
    for (std::size_t s = 0; s < t.buidingUpgrades.size(); ++s) {
      if (s > 0) {
        EXPECT_GT(t.buidingUpgrades[s].UpgradeLevel, t.buidingUpgrades[s - 1].UpgradeLevel);
      }
      // Sprite paths are relative to the assets folder. This proves that the file is there, not
      // that it can be decoded.
      EXPECT_TRUE(
          std::filesystem::exists(std::filesystem::path(EB_ASSETS_DIR) / t.buidingUpgrades[s].Sprite.path))
          << t.buidingUpgrades[s].Sprite.path;
    }
    // An entry appears here once an estate of the type is placed, so the authored scene must start
    // with none.
    EXPECT_TRUE(t.buidingDatas.empty());
  }
}

TEST_F(GameSceneTest, RosterOfSevenNobodyHired) {
  const auto& roster = ManagersController::Instance->managers;
  ASSERT_EQ(roster.size(), 7u);
  for (const Manager& m : roster) {
    EXPECT_FALSE(m.areHired) << m.Name;
    EXPECT_EQ(m.CurrentLevel, 0) << m.Name;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(EB_ASSETS_DIR) / m.Sprite.path))
        << m.Sprite.path;
  }
  EXPECT_EQ(roster[5].JobTitle, "Construction Manager");
  // With nobody hired the two calls give 1 and 0. Both are exact as floats, so plain equality is
  // enough.
  EXPECT_EQ(ManagersController::Instance->GetRevenueCoefficient(false), 1.0f);
  EXPECT_EQ(ManagersController::Instance->GetRevenueCoefficient(true), 0.0f);
  // One shop row per manager, bound in roster order, and one estate row per type.
  ASSERT_EQ(ManagersController::Instance->rows().size(), roster.size());
  for (std::size_t i = 0; i < roster.size(); ++i)
    EXPECT_EQ(ManagersController::Instance->rows()[i]->boundIndex(), static_cast<std::int32_t>(i));
  EXPECT_EQ(HouseController::Instance->rows().size(), HouseController::Instance->buidings.size());
  // Ties the number in a row's object name to its index in rows(), which the paths in the other
  // tests rely on.
  EXPECT_EQ(harness.find("/Canvas/LowerMenu/Shop/Content/Row 3"),
            &HouseController::Instance->rows()[3]->gameObject());
  EXPECT_EQ(harness.find("/Canvas/ManagersPanel/List/Content/Row 5"),
            &ManagersController::Instance->rows()[5]->gameObject());
}

TEST_F(GameSceneTest, TheManagerButtonOpensTheShopFromLevelTwoAndItsCloseControlShutsIt) {
  // The level is set directly and not reached by play, so the test itself calls the two methods
  // that bring the button and the manager rows up to date. The button is hidden at the start, so
  // the tap needs this first.
  test::author(*GameManager::Instance, {{"currentLevel", 2}});
  GameManager::Instance->CheckSpecialButton();
  ManagersController::Instance->RefreshManager();
  ASSERT_TRUE(harness.tap("/Canvas/TopBar/Managers")) << harness.error();
  EXPECT_EQ(harness.active("/Canvas/ManagersPanel"), true);
  EXPECT_EQ(harness.text("/Canvas/ManagersPanel/List/Content/Row 0/Upgrade/Label"), "Hire\n$5,000");
  EXPECT_EQ(harness.text("/Canvas/ManagersPanel/List/Content/Row 1/Level"), "Is coming");
  EXPECT_EQ(harness.text("/Canvas/ManagersPanel/List/Content/Row 5/Description"), "+10% speed building");
  ASSERT_TRUE(harness.tap("/Canvas/ManagersPanel/Close")) << harness.error();
  EXPECT_EQ(harness.active("/Canvas/ManagersPanel"), false);
}

TEST_F(GameSceneTest, HoldsTheAuthoredAchievementsOfEveryKind) {
  ASSERT_NE(Achievements::Instance, nullptr);
  const auto& list = Achievements::Instance->achieves;
  EXPECT_GE(list.size(), 24u);
  std::set<AchievesAction> kinds;
  // The set drops repeats, so its size is the number of different actions among the achievements.
  for (const Achieves& a : list) kinds.insert(a.Action);
  EXPECT_EQ(kinds.size(), 6u);
  // Compares the whole saved text with the live list written out now, so a changed field or a
  // different order in either one fails.
  EXPECT_EQ(harness.prefs()->getString("achievesDatas"), JsonHelper::ToJson(list))
      << "saved at the first start";
}

TEST_F(GameSceneTest, PlacedEstateEarnsAndTheTapControlPaysOnTop) {
  HouseController& hc = *HouseController::Instance;
  // Choosing type 0 comes before placing it: CreateHouses is given only the position. The same
  // position then finds the slot and the house in it.
  hc.EnableContruct(true, 0);
  hc.CreateHouses(Vec2{0, 1});
  House* house = hc.houseIn(hc.slotAt(Vec2{0, 1}));
  ASSERT_NE(house, nullptr);
  // The first estate completes the first achievement; its reward covers the screen until collected.
  harness.advance(0.5);
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Ribbon/Title"), "Achievement Completed\nBuild 1 estate(s)");
  ASSERT_TRUE(harness.tap("/Canvas/Dialog/Panel/Collect")) << harness.error();
  // The wallet started at 0, so exactly 100 means that the reward was paid once and the estate has
  // earned nothing yet.
  EXPECT_EQ(GameManager::Instance->totalCoins, "100");
  // Runs a little past the building time, so that the estate reaches level 1 and has time to earn.
  ASSERT_TRUE(harness.advance(hc.buidings[0].TimeBuilding + 0.2));
  EXPECT_EQ(hc.buidings[0].buidingDatas[0].CurrentLevel, 1);
  // Coins are held as text, where "99" sorts after "100", so the test asks for a change and not
  // for a larger value.
  EXPECT_NE(GameManager::Instance->totalCoins, "100");
  const std::uint64_t points = GameManager::Instance->totalLevelProcess;
  ASSERT_TRUE(harness.tap(house->gameObject().path() + "/Tap")) << harness.error();
  // A rise of one point is not enough: from 10 points, 11 fails and 12 passes.
  EXPECT_GT(GameManager::Instance->totalLevelProcess, points + 1);
}

TEST_F(GameSceneTest, EarningsOfAFrameRedrawEveryShownShopRowOnceAndAHiddenOneWhenShown) {
  GameManager& gm = *GameManager::Instance;
  // redraws and objects run in parallel: index i is the same row in both. The lambdas hide the
  // three row classes behind one call, and each copies its row pointer because the loop variable
  // is gone when it runs.
  std::vector<std::function<std::uint64_t()>> redraws;
  std::vector<const GameObject*> objects;
  for (const ItemHouse* row : HouseController::Instance->rows()) {
    redraws.push_back([row] { return row->redraws(); });
    objects.push_back(&row->gameObject());
  }
  for (const ItemManager* row : ManagersController::Instance->rows()) {
    redraws.push_back([row] { return row->redraws(); });
    objects.push_back(&row->gameObject());
  }
  for (const ItemBosster* row : gm.itemBossters) {
    redraws.push_back([row] { return row->redraws(); });
    objects.push_back(&row->gameObject());
  }
  ASSERT_GE(redraws.size(), 3u);
  std::vector<std::uint64_t> before;
  // Counts are taken after the frames of SetUp, so the checks below measure only what is drawn
  // from here on.
  for (auto& count : redraws) before.push_back(count());

  // The timer makes the four payments fall inside the next frame's update. A row that redrew on
  // each payment would go up by 4 instead of 1.
  gm.startTimer("earn", 0.001f, [&gm] {
    for (int i = 0; i < 4; ++i) gm.AddCoins("25", false, false);
  });
  harness.frames(1);
  std::size_t shown = 0;
  for (std::size_t i = 0; i < redraws.size(); ++i) {
    const bool active = objects[i]->activeInHierarchy();
    shown += active ? 1 : 0;
    // A shown row that stood at 2 must now be at 3, while a hidden one must still be at 2.
    EXPECT_EQ(redraws[i](), before[i] + (active ? 1 : 0)) << objects[i]->path();
  }
  // Without a shown row the loop above would pass even if nothing was ever redrawn.
  EXPECT_GT(shown, 0u) << "the estate shop's rows are shown";

  // The hidden panels draw their rows as they open (a row never drawn yet, when it starts).
  for (const char* panel : {"/Canvas/ManagersPanel", "/Canvas/BoostersPanel"})
    if (GameObject* o = harness.find(panel)) o->setActive(true);
  harness.frames(1);
  for (std::size_t i = 0; i < redraws.size(); ++i) {
    if (objects[i]->activeInHierarchy()) {
      // The same total holds for both groups. Rows shown earlier had their one redraw in the frame
      // with the payments and get no second one in this frame without any; rows just opened get
      // their first now. Rows still inactive are skipped.
      EXPECT_EQ(redraws[i](), before[i] + 1) << objects[i]->path();
    }
  }
}

}  // namespace
}  // namespace eb
