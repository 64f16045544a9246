#pragma once
// How the game starts, the same on every host: the desktop, the browser page, the balance
// simulator, the benchmarks and the tests that start the whole game. The host first builds what
// is its own (the save, the device clock, the log, its shell's services) into a Services; start()
// then, in this order:
//   1. builds the shared services it is asked for: the asset folders, the promo advert service;
//   2. checks the saved values' kinds (SavedKinds), before anything reads them;
//   3. builds the world on the services, registers the engine's and the game's components;
//   4. loads the scene.
// What stays with the host is the window or page, the frame loop and its own commands.
//
// The Services passed in must outlive this object (the world refers to them); the world, the
// loader and the services built here go when it does, the world first.
#include "engine/platform/common/PromoAdService.h"
#include "engine/scene/ComponentRegistry.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace eb {

struct Services;
class World;
class SceneLoader;
class ResourceFolders;
class Log;
struct LogMessage;

struct GameStartOptions {
  std::string assetsDir;
  // Relative to the assets folder, or a path.
  std::string sceneFile;
  // Picture paths must name files (the desktop: a missing picture stops the start).
  bool checkPictures = false;
  // Serve the pictures of the assets folder (ResourceFolders) unless the host brought its own.
  bool assetFolders = false;
  // The language of the texts (assets/text/LOCALE.json, or "pseudo").
  std::string locale = "en";
  // Start the game's own promo advert service with these settings.
  std::optional<PromoAdSettings> ads;
};

class GameStartup {
 public:
  static constexpr const char* kGameScene = "scenes/game.scene.json";

  GameStartup(Services& services, GameStartOptions options);
  ~GameStartup();
  GameStartup(const GameStartup&) = delete;
  GameStartup& operator=(const GameStartup&) = delete;

  // Everything before the first frame. False, with error(), when the scene could not be loaded;
  // the world then exists but holds no scene.
  bool start();

  // The pieces, for a harness or host that owns its world: the engine's and the game's
  // components, and the saved-value check (how many values it changed).
  static void registerComponents(ComponentRegistry& registry);
  static int checkSave(const Services& services);
  // The player's hosts print the log on err, a line a message: logLine's text (plain for a log
  // message, "kind: message" for the others).
  static void printLog(Log& log, std::ostream& err);
  static std::string logLine(const LogMessage& m);

  // Valid once start() ran.
  World& world() { return *world_; }
  SceneLoader& loader() { return *loader_; }
  ComponentRegistry& registry() { return registry_; }
  // Null unless options asked for it.
  PromoAdService* ads() { return ads_.get(); }
  const std::string& sceneFile() const { return options_.sceneFile; }
  const std::string& error() const { return error_; }

 private:
  Services& services_;
  GameStartOptions options_;
  std::unique_ptr<ResourceFolders> resources_;
  // Before the world: its components hold advert handles until they are destroyed.
  std::unique_ptr<PromoAdService> ads_;
  ComponentRegistry registry_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> loader_;
  std::string error_;
};

}  // namespace eb
