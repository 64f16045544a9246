#include "sim/SimGame.h"

#include "game/GameComponents.h"
#include "game/services/AdsManager.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

namespace eb {

SimGame::SimGame(std::string assetsDir, unsigned seed)
    : assetsDir_(std::move(assetsDir)), seed_(seed), seeds_(seed) {
  PromoAdSettings settings;
  settings.loadDelay = std::chrono::milliseconds(0);
  settings.closeWhenDone = true;  // nobody looks at the card; the bot closes what it may close
  settings.seed = seed;
  ads_ = std::make_unique<PromoAdService>(settings);
  // This player rated the game long ago: the rating prompt, which holds the reward dialog while
  // it is up, never stands in the bot's way.
  prefs_.setInt("rated", 1);
  services_.prefs = &prefs_;
  services_.clock = &clock_;
  services_.log = &log_;
  services_.ads = ads_.get();
  services_.randomSeeds = &seeds_;
  world_ = std::make_unique<World>(services_);
  registerEngineComponents(registry_);
  registerGameComponents(registry_);
  loader_ = std::make_unique<SceneLoader>(*world_, registry_, assetsDir_);
  harness_ = std::make_unique<TestHarness>(
      *world_, [this](float dt) { step(dt); }, assetsDir_);
}

SimGame::~SimGame() {
  // Components hold advert handles and the loader's templates until the world is gone.
  harness_.reset();
  world_.reset();
  loader_.reset();
}

bool SimGame::start(const std::string& sceneFile) {
  std::error_code ec;
  std::filesystem::path given(sceneFile);
  std::string file = sceneFile;
  if (!given.is_absolute() && std::filesystem::exists(given, ec) &&
      !std::filesystem::exists(std::filesystem::path(assetsDir_) / given, ec))
    file = std::filesystem::absolute(given, ec).string();
  if (!loader_->loadScene(file)) {
    error_ = loader_->error();
    return false;
  }
  harness_->useScene(*loader_, file);
  seedRandom();
  return true;
}

void SimGame::seedRandom() {
  if (AdsManager::Instance == nullptr) return;
  auto engine = std::make_shared<std::mt19937>(seed_);
  AdsManager::Instance->setRandom(
      [engine](float low, float high) { return std::uniform_real_distribution<float>(low, high)(*engine); });
}

void SimGame::step(float dt) {
  world_->step(dt);
  ads_->waitUntilIdle();
  followDeviceClock();
}

void SimGame::followDeviceClock() {
  // The device clock moves in whole seconds, as the game's real time passes.
  const double real = world_->clock().unscaledTime;
  const double whole = std::floor(real - deviceSeconds_);
  if (whole >= 1.0) {
    clock_.advance(static_cast<std::int64_t>(whole));
    deviceSeconds_ += whole;
  }
}

bool SimGame::away(double seconds) {
  clock_.advance(static_cast<std::int64_t>(std::llround(seconds)));
  if (!harness_->reload()) {
    error_ = harness_->error();
    return false;
  }
  seedRandom();
  return true;
}

}  // namespace eb
