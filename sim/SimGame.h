#pragma once
// The real game without a window: the authored scene on a world of its own, with an in-memory
// save, a device clock that follows the game's real time, and the promo advert service without
// its worker thread: loads finish at once and every report is delivered on the caller's thread
// at the start and at the end of a frame, so one seed plays one timeline. Nothing is drawn.
//
// step(dt) runs one frame of dt real seconds; routines that were due several times inside it run
// as often as they would at 60 frames a second, so long frames pay exactly what short ones do.
// away(seconds) closes the game, moves the device clock and starts it again on the same save,
// as a player who comes back later.
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/platform/RandomSeeds.h"
#include "engine/platform/Services.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameStartup.h"

#include <memory>
#include <string>

namespace eb {

class SimGame {
 public:
  SimGame(std::string assetsDir, unsigned seed);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // Starts the game on the scene (relative to the assets folder or a path). False with error()
  // on failure. The accessors below are valid once it ran.
  bool start(const std::string& sceneFile);
  void step(float dt);
  // Closes the game for `seconds` of device time and starts it again. False with error().
  bool away(double seconds);

  World& world() { return *world_; }
  TestHarness& harness() { return *harness_; }
  PromoAdService& ads() { return *ads_; }
  PreferenceStore& prefs() { return prefs_; }
  // Game-clock seconds since the start (they stand still while an interstitial shows).
  double now() const { return world_->clock().time; }
  const std::string& error() const { return error_; }

 private:
  void seedRandom();
  void followDeviceClock();

  std::string assetsDir_;
  unsigned seed_;
  RandomSeeds seeds_;  // the traffic's draws
  MemoryPreferenceStore prefs_;
  ManualDeviceClock clock_;
  Log log_;
  Services services_;
  std::unique_ptr<GameStartup> startup_;
  World* world_ = nullptr;
  PromoAdService* ads_ = nullptr;
  std::unique_ptr<TestHarness> harness_;
  double deviceSeconds_ = 0.0;  // real seconds of play passed on to the device clock
  std::string error_;
};

}  // namespace eb
