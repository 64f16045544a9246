#include "game/GameStartup.h"

#include "engine/platform/common/AssetFolders.h"
#include "game/core/GameManager.h"
#include "game/support/StartedGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace eb {
namespace {

using test::StartedGame;

// The saved kinds are checked before the scene's creation steps read the save: an amount saved as
// a number is still the player's coins, not a bad text kept aside for a wallet of 0; and so it is
// at the next start.
TEST(GameStartup, ChecksTheSavedKindsBeforeTheSceneReadsThem) {
  StartedGame s;
  s.prefs.setInt("totalCoins", 500000);
  s.prefs.setString("currentLevel", "3");
  ASSERT_TRUE(s.start()) << s.error();
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->totalCoins, "500000");
  EXPECT_EQ(GameManager::Instance->currentLevel, 3);
  EXPECT_EQ(s.prefs.kindOf("totalCoins"), PreferenceStore::Kind::Text);
  for (const std::string& w : s.warnings) EXPECT_EQ(w.find("kept under"), std::string::npos) << w;
  EXPECT_EQ(s.game->sceneFile(), GameStartup::kGameScene);
  s.harness->frames(2);
  ASSERT_TRUE(s.harness->reload()) << s.harness->error();
  EXPECT_EQ(GameManager::Instance->totalCoins, "500000");
}

// The saved lists are written one line at a time straight from the fields: on the shipped
// content (every estate type, manager and goal, prices past 2^53, fractional rates) the text must
// be the very one the JSON library gives for what it reads back, or the next start would see a
// different save.
TEST(GameStartup, TheSavedListsAreTheJsonLibrarysOwnText) {
  StartedGame s;
  ASSERT_TRUE(s.start()) << s.error();
  s.harness->frames(2);
  int lists = 0;
  for (const auto& e : s.prefs.entries()) {
    if (e.value.rfind("{\"Items\":", 0) != 0) continue;
    ++lists;
    EXPECT_EQ(e.value, nlohmann::ordered_json::parse(e.value).dump()) << e.key;
  }
  EXPECT_GE(lists, 3) << "the estates, managers and goals are saved at the first start";
}

// Only the services asked for are built; a host's own are kept.
TEST(GameStartup, BuildsTheSharedServicesItIsAskedFor) {
  {
    StartedGame s;
    ASSERT_TRUE(s.start()) << s.error();
    EXPECT_EQ(s.services.ads, nullptr);
    EXPECT_EQ(s.services.resources, nullptr);
    EXPECT_EQ(s.game->ads(), nullptr);
    EXPECT_EQ(&s.game->world().services(), &s.services);
  }
  {
    StartedGame s;
    AssetFolders own(EB_ASSETS_DIR);
    s.services.resources = &own;
    GameStartOptions o;
    o.assetFolders = true;
    o.ads = PromoAdSettings{};
    o.ads->ownThread = false;
    ASSERT_TRUE(s.start(o)) << s.error();
    EXPECT_EQ(s.services.resources, &own);
    ASSERT_NE(s.game->ads(), nullptr);
    EXPECT_EQ(s.services.ads, s.game->ads());
    s.harness->frames(1);
  }
  {
    StartedGame s;
    GameStartOptions o;
    o.assetFolders = true;
    ASSERT_TRUE(s.start(o)) << s.error();
    EXPECT_NE(s.services.resources, nullptr);
  }
}

TEST(GameStartup, AnUnreadableSceneStopsTheStartWithTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"scenes/no-such.scene.json", "no-such.scene.json"},
      {EB_FIXTURES_DIR "/scenes/bad-json.scene.json", "bad-json.scene.json"},
  };
  for (const auto& [file, named] : cases) {
    StartedGame s;
    GameStartOptions o;
    o.sceneFile = file;
    EXPECT_FALSE(s.start(o)) << file;
    EXPECT_NE(s.error().find(named), std::string::npos) << s.error();
  }
}

}  // namespace
}  // namespace eb
