// The game scene's frame on the desktop's software path: a fresh game (the first screen with
// its hint, traffic crossing) stepped by 1/60 s and drawn by the SDL shell into an offscreen
// window with the software renderer. It is the reference of the browser page's frame, which
// bench/web.mjs measures in Chromium in the same run (web-frame-vs-desktop-frame).
#include "backends/sdl/SdlShell.h"
#include "common/Figures.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/common/SystemDeviceClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameStartup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct GameScreen {
  eb::MemoryPreferenceStore prefs;
  eb::SystemDeviceClock clock;
  eb::Log log;
  std::unique_ptr<eb::SdlShell> shell;
  eb::Services services;
  std::unique_ptr<eb::GameStartup> game;
  eb::World* world = nullptr;
  std::string error;

  GameScreen() {
    eb::ShellOptions o;
    o.headless = true;
    o.windowWidth = 720;
    o.windowHeight = 1280;
    o.assetsDir = EB_ASSETS_DIR;
    shell = eb::SdlShell::create(o, error);
    if (!shell) return;
    services.prefs = &prefs;
    services.clock = &clock;
    services.log = &log;
    shell->connect(services);
    eb::GameStartOptions options;
    options.assetsDir = EB_ASSETS_DIR;
    options.assetFolders = true;
    game = std::make_unique<eb::GameStartup>(services, options);
    if (!game->start()) {
      error = game->error();
      return;
    }
    world = &game->world();
    // Two seconds in, as the page is measured: pictures loaded, traffic on its way.
    for (int i = 0; i < 120; ++i) frame();
  }
  ~GameScreen() {
    game.reset();
    shell.reset();
  }
  void frame() {
    world->step(kFrame);
    shell->render(world);
    shell->present();
  }
};

void BM_GameSceneFrame(benchmark::State& state) {
  GameScreen screen;
  if (!screen.world) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (auto _ : state) screen.frame();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

const bool kFigures = [] {
  eb::bench::customFigure("desktop-game-frame-ms", "ms", [](const eb::bench::Results& r) {
    auto it = r.find("BM_GameSceneFrame");
    return it == r.end() ? std::nan("") : it->second * 1000.0;  // left out by a filter
  });
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
