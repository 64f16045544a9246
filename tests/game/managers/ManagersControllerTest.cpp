/*
 * Runs the roster through a loaded scene and the preference store: what a first start saves, what
 * a saved roster overrides and what hiring writes back. Saved data has to be in the store before
 * start, because the roster is read while the scene starts.
 */
#include "game/managers/ManagersController.h"

#include "engine/serial/JsonHelper.h"
#include "game/support/BuildingScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class ManagersControllerTest : public BuildingTest {
 protected:
  ManagersController& roster() { return *ManagersController::Instance; }
};

TEST_F(ManagersControllerTest, FirstStartSavesTheAuthoredRoster) {
  start("[]");
  auto saved = JsonHelper::FromJson<Manager>(store().getString("managerDatas"));
  ASSERT_TRUE(saved.has_value());
  ASSERT_EQ(saved->size(), 7u);
  EXPECT_EQ((*saved)[2].JobTitle, "Job 2");
  EXPECT_TRUE(roster().rows().empty()) << "no row template in this scene";
  roster().RefreshManager();  // before any row exists: nothing to do
}

TEST_F(ManagersControllerTest, SavedRosterWinsExceptForPictures) {
  std::vector<Manager> saved(7);
  for (std::size_t i = 0; i < saved.size(); ++i) {
    saved[i].Name = "Saved" + std::to_string(i);
    saved[i].Sprite = Sprite{"pictures/old.png"};
  }
  saved[1].areHired = true;
  saved[1].CurrentLevel = 9;
  saved[1].Revenue = 0.2f;
  saved[1].RevenueCoefficient = 0.01f;
  store().setString("managerDatas", JsonHelper::ToJson(saved));
  start("[]");
  ASSERT_EQ(roster().managers.size(), 7u);
  EXPECT_EQ(roster().managers[1].Name, "Saved1");
  EXPECT_EQ(roster().managers[1].CurrentLevel, 9);
  // The picture path comes from the authored roster, so the old saved path is dropped.
  EXPECT_EQ(roster().managers[1].Sprite.path, "pictures/m1.png");
  // The one hired manager gives 1 + 0.2 + 0.01 * 9 = 1.29 from the saved figures.
  EXPECT_FLOAT_EQ(roster().GetRevenueCoefficient(false), 1.29f);
  // Loading a well-formed save leaves no backup key behind.
  for (const auto& e : store().entries()) EXPECT_EQ(e.key.find(".backup-"), std::string::npos) << e.key;
}

TEST_F(ManagersControllerTest, HireSetsLevelOneWhateverItWasAndSaves) {
  std::vector<Manager> saved(7);
  saved[0].CurrentLevel = 6;
  store().setString("managerDatas", JsonHelper::ToJson(saved));
  start("[]");
  roster().Hire(0);
  roster().Hire(5);
  roster().Hire(7);  // outside the roster: ignored
  roster().Hire(-1);
  // Hiring replaces the saved level 6 with 1 rather than adding to it.
  EXPECT_EQ(roster().managers[0].CurrentLevel, 1);
  EXPECT_TRUE(roster().managers[0].areHired);
  // Read back from the store, which shows that Hire saves without a separate call.
  auto back = JsonHelper::FromJson<Manager>(store().getString("managerDatas"));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE((*back)[5].areHired);
  EXPECT_EQ((*back)[5].CurrentLevel, 1);
}

}  // namespace
}  // namespace eb::test
