/*
 * Brings the game from a filled Services to a loaded scene, and takes it down again in the
 * opposite order of dependence. The constructor only stores its arguments; start() does the work,
 * and each of its steps relies on the one before. The static helpers need no instance.
 */
#include "game/GameStartup.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/SavedKinds.h"

#include <ostream>

namespace eb {

GameStartup::GameStartup(Services& services, GameStartOptions options)
    : services_(services), options_(std::move(options)) {
  if (options_.sceneFile.empty()) options_.sceneFile = kGameScene;
}

GameStartup::~GameStartup() {
  // Components hold advert handles and the loader's templates until the world is gone.
  world_.reset();
  loader_.reset();
}

void GameStartup::registerComponents(ComponentRegistry& registry) {
  registerEngineComponents(registry);
  registerGameComponents(registry);
}

int GameStartup::checkSave(const Services& services) {
  if (services.prefs == nullptr) return 0;
  return SavedKinds::check(*services.prefs, services.log, services.clock);
}

void GameStartup::printLog(Log& log, std::ostream& err) {
  // The receiver keeps a pointer to err, so the stream must live as long as the log can still send
  // messages.
  log.addReceiver([out = &err](const LogMessage& m) { *out << logLine(m) << "\n"; });
}

std::string GameStartup::logLine(const LogMessage& m) {
  return m.kind == LogKind::Log ? m.message : std::string(logKindName(m.kind)) + ": " + m.message;
}

bool GameStartup::start() {
  // A host that brought its own resources keeps them. Otherwise the new pointer is written into
  // the host's own Services, since services_ is a reference.
  if (options_.assetFolders && services_.resources == nullptr) {
    resources_ = std::make_unique<AssetFolders>(options_.assetsDir);
    services_.resources = resources_.get();
  }
  if (options_.ads) {
    ads_ = std::make_unique<PromoAdService>(*options_.ads);
    services_.ads = ads_.get();
  }
  checkSave(services_);
  world_ = std::make_unique<World>(services_);
  world_->setLocale(options_.locale);
  registerComponents(registry_);
  loader_ = std::make_unique<SceneLoader>(*world_, registry_, options_.assetsDir);
  loader_->checkPictures(options_.checkPictures);
  if (!loader_->loadScene(options_.sceneFile)) {
    error_ = loader_->error();
    return false;
  }
  error_.clear();
  return true;
}

}  // namespace eb
