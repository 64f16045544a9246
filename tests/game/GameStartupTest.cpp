#include "game/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/platform/Services.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

// A host's own services, as the desktop, the page and the simulator bring them.
struct Host {
  MemoryPreferenceStore prefs;
  ManualDeviceClock clock;
  Log log;
  std::vector<std::string> warnings;
  Services services;

  Host() {
    log.addReceiver([this](const LogMessage& m) {
      if (m.kind == LogKind::Warning) warnings.push_back(m.message);
    });
    services.prefs = &prefs;
    services.clock = &clock;
    services.log = &log;
  }
};

GameStartOptions gameScene() {
  GameStartOptions o;
  o.assetsDir = EB_ASSETS_DIR;
  return o;
}

// The saved kinds are checked before the scene's creation steps read the save: an amount saved as
// a number is still the player's coins, not a bad text kept aside for a wallet of 0.
TEST(GameStartup, ChecksTheSavedKindsBeforeTheSceneReadsThem) {
  Host host;
  host.prefs.setInt("totalCoins", 500000);
  host.prefs.setString("currentLevel", "3");
  GameStartup game(host.services, gameScene());
  ASSERT_TRUE(game.start()) << game.error();
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_EQ(GameManager::Instance->totalCoins, "500000");
  EXPECT_EQ(GameManager::Instance->currentLevel, 3);
  EXPECT_EQ(host.prefs.kindOf("totalCoins"), PreferenceStore::Kind::Text);
  for (const std::string& w : host.warnings) EXPECT_EQ(w.find("kept under"), std::string::npos) << w;
  game.world().step(1.0f / 60.0f);
  EXPECT_EQ(game.sceneFile(), GameStartup::kGameScene);
}

// Only the services asked for are built; a host's own are kept; the world goes before them.
TEST(GameStartup, BuildsTheSharedServicesItIsAskedFor) {
  {
    Host host;
    GameStartup game(host.services, gameScene());
    ASSERT_TRUE(game.start()) << game.error();
    EXPECT_EQ(host.services.ads, nullptr);
    EXPECT_EQ(host.services.resources, nullptr);
    EXPECT_EQ(game.ads(), nullptr);
    EXPECT_EQ(&game.world().services(), &host.services);
  }
  {
    Host host;
    AssetFolders own(EB_ASSETS_DIR);
    host.services.resources = &own;
    GameStartOptions o = gameScene();
    o.assetFolders = true;
    o.ads = PromoAdSettings{};
    o.ads->ownThread = false;
    GameStartup game(host.services, o);
    ASSERT_TRUE(game.start()) << game.error();
    EXPECT_EQ(host.services.resources, &own);
    ASSERT_NE(game.ads(), nullptr);
    EXPECT_EQ(host.services.ads, game.ads());
    game.world().step(1.0f / 60.0f);
  }
  {
    Host host;
    GameStartOptions o = gameScene();
    o.assetFolders = true;
    GameStartup game(host.services, o);
    ASSERT_TRUE(game.start()) << game.error();
    EXPECT_NE(host.services.resources, nullptr);
  }
}

TEST(GameStartup, AnUnreadableSceneStopsTheStartWithTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"scenes/no-such.scene.json", "no-such.scene.json"},
      {EB_FIXTURES_DIR "/scenes/bad-json.scene.json", "bad-json.scene.json"},
  };
  for (const auto& [file, named] : cases) {
    Host host;
    GameStartOptions o = gameScene();
    o.sceneFile = file;
    GameStartup game(host.services, o);
    EXPECT_FALSE(game.start()) << file;
    EXPECT_NE(game.error().find(named), std::string::npos) << game.error();
  }
}

}  // namespace
}  // namespace eb
