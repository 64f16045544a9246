#include "sim/SimGame.h"

#include "game/GameStartup.h"
#include "game/services/AdsManager.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

namespace eb {

SimGame::SimGame(std::string assetsDir, unsigned seed)
    : assetsDir_(std::move(assetsDir)), seed_(seed), seeds_(seed) {
  // This player rated the game long ago: the rating prompt, which holds the reward dialog while
  // it is up, never stands in the bot's way.
  prefs_.setInt("rated", 1);
  services_.prefs = &prefs_;
  services_.clock = &clock_;
  services_.log = &log_;
  services_.randomSeeds = &seeds_;
  services_.neverDrawn = true;
}

SimGame::~SimGame() {
  harness_.reset();
  startup_.reset();
}

bool SimGame::start(const std::string& sceneFile) {
  std::error_code ec;
  std::filesystem::path given(sceneFile);
  GameStartOptions options;
  options.assetsDir = assetsDir_;
  options.sceneFile = sceneFile;
  if (!given.is_absolute() && std::filesystem::exists(given, ec) &&
      !std::filesystem::exists(std::filesystem::path(assetsDir_) / given, ec))
    options.sceneFile = std::filesystem::absolute(given, ec).string();
  PromoAdSettings ads;
  ads.loadDelay = std::chrono::milliseconds(0);
  ads.closeWhenDone = true;  // nobody looks at the card; the bot closes what it may close
  ads.seed = seed_;
  // No worker: a thread's reports would reach the game's mailbox at a wall-clock moment, before
  // or after the drain of the frame, and a seed would play more than one timeline.
  ads.ownThread = false;
  options.ads = ads;
  startup_ = std::make_unique<GameStartup>(services_, std::move(options));
  const bool started = startup_->start();
  world_ = &startup_->world();
  ads_ = startup_->ads();
  harness_ = std::make_unique<TestHarness>(
      *world_, [this](float dt) { step(dt); }, assetsDir_);
  if (!started) {
    error_ = startup_->error();
    return false;
  }
  harness_->useScene(startup_->loader(), startup_->sceneFile());
  seedRandom();
  return true;
}

void SimGame::seedRandom() {
  if (AdsManager::Instance == nullptr) return;
  // The callable holds the engine by shared pointer, so copies of it draw from one sequence
  // instead of each starting over.
  auto engine = std::make_shared<std::mt19937>(seed_);
  AdsManager::Instance->setRandom(
      [engine](float low, float high) { return std::uniform_real_distribution<float>(low, high)(*engine); });
}

void SimGame::step(float dt) {
  ads_->deliverDue();  // what the bot caused between frames
  world_->step(dt);
  ads_->deliverDue();
  followDeviceClock();
}

void SimGame::followDeviceClock() {
  // The device clock moves in whole seconds, as the game's real time passes.
  const double real = world_->clock().unscaledTime;
  // The fraction stays owed: at 2.7 real seconds with 1 already passed on, the clock advances by 1
  // and 0.7 waits for a later frame.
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
