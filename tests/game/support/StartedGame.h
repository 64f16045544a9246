#pragma once
// The whole game started as every host starts it (GameStartup), on test services: a memory
// store, a manual device clock and a log whose warnings are kept. Seed prefs before start();
// harness then drives the started world (taps, frames, reload as at the next start).
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/platform/Services.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameStartup.h"

#include <memory>
#include <string>
#include <vector>

namespace eb::test {

struct StartedGame {
  MemoryPreferenceStore prefs;
  ManualDeviceClock clock;
  Log log;
  std::vector<std::string> warnings;
  Services services;
  std::unique_ptr<GameStartup> game;
  std::unique_ptr<TestHarness> harness;

  StartedGame() {
    log.addReceiver([this](const LogMessage& m) {
      if (m.kind == LogKind::Warning) warnings.push_back(m.message);
    });
    services.prefs = &prefs;
    services.clock = &clock;
    services.log = &log;
  }
  ~StartedGame() {
    harness.reset();
    game.reset();
  }

  // The game's scene unless options name another; false with error() as GameStartup gives it.
  bool start(GameStartOptions options = {}) {
    if (options.assetsDir.empty()) options.assetsDir = EB_ASSETS_DIR;
    game = std::make_unique<GameStartup>(services, std::move(options));
    const bool started = game->start();
    harness = std::make_unique<TestHarness>(
        game->world(), [this](float dt) { game->world().step(dt); }, EB_ASSETS_DIR);
    if (started) harness->useScene(game->loader(), game->sceneFile());
    return started;
  }
  const std::string& error() const { return game->error(); }
};

}  // namespace eb::test
