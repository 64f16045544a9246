// The desktop shell's frame: drawing a screenful of labels whose textures stay cached, against
// the same frame when every label changes and has to be rendered by SDL_ttf again.
#include "backends/sdl/SdlShell.h"
#include "common/Figures.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Times one frame over the same 200 rows in three variants: without labels, with constant labels,
// and with labels given new text each iteration. Screen builds a headless shell and a world before
// timing starts, and the loops then only render and present, without stepping the world again. The
// figures at the end combine the three results by benchmark name.
constexpr int kLabels = 200;

struct Screen {
  std::unique_ptr<eb::SdlShell> shell;
  eb::Services services;
  std::unique_ptr<eb::World> world;
  // Points into components held by the world's objects, so the entries dangle once world is reset.
  std::vector<eb::Text*> labels;

  // If the shell cannot be created, world stays null and labels empty, so callers must check shell
  // before using either.
  explicit Screen(bool withLabels = true) {
    eb::ShellOptions o;
    o.headless = true;
    o.windowWidth = 720;
    o.windowHeight = 1280;
    o.assetsDir = EB_ASSETS_DIR;
    std::string error;
    shell = eb::SdlShell::create(o, error);
    if (!shell) return;
    // Connects the services before the world is constructed from them.
    shell->connect(services);
    world = std::make_unique<eb::World>(services);
    for (int i = 0; i < kLabels; ++i) {
      eb::GameObject& o2 = world->createObject("Row " + std::to_string(i));
      eb::RectTransform& r = o2.rect();
      r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
      // Four columns of 180 fill the 720 width and 50 rows of 25 take 1250 of the 1280 height. For
      // i = 199 this gives column 3, row 49, at (540, 1225).
      r.anchoredPosition = {static_cast<float>(i % 4) * 180.0f, static_cast<float>(i / 4) * 25.0f};
      r.sizeDelta = {170.0f, 24.0f};
      o2.addComponent<eb::Image>().color = {0.2f, 0.3f, 0.5f, 1.0f};
      // Skips only the label; the row and its image already exist, so every variant draws the same
      // background.
      if (!withLabels) continue;
      eb::GameObject& label = world->createObject("Label", &o2);
      eb::Text& t = label.addComponent<eb::Text>();
      t.text = "1,234,567 coins";
      t.fontSize = 18;
      labels.push_back(&t);
    }
    world->step(1.0f / 60.0f);
  }
  ~Screen() {
    // The world goes first because it was built on services the shell connected.
    world.reset();
    shell.reset();
  }
};

// The same rows without labels: what the frame costs besides them.
void BM_FrameNoLabels(benchmark::State& state) {
  Screen screen(false);
  if (!screen.shell) {
    state.SkipWithError("no shell");
    return;
  }
  for (auto _ : state) {
    screen.shell->render(screen.world.get());
    screen.shell->present();
  }
}
BENCHMARK(BM_FrameNoLabels)->Unit(benchmark::kMillisecond);

void BM_FrameCachedLabels(benchmark::State& state) {
  Screen screen;
  if (!screen.shell) {
    state.SkipWithError("no shell");
    return;
  }
  for (auto _ : state) {
    screen.shell->render(screen.world.get());
    screen.shell->present();
  }
}
BENCHMARK(BM_FrameCachedLabels)->Unit(benchmark::kMillisecond);

void BM_FrameChangingLabels(benchmark::State& state) {
  Screen screen;
  if (!screen.shell) {
    state.SkipWithError("no shell");
    return;
  }
  long long n = 0;
  for (auto _ : state) {
    ++n;
    // The counter grows each iteration, so no label keeps the text of the previous frame. Building
    // the strings is part of the measured time.
    for (eb::Text* t : screen.labels) t->text = std::to_string(n) + " coins";
    screen.shell->render(screen.world.get());
    screen.shell->present();
  }
}
BENCHMARK(BM_FrameChangingLabels)->Unit(benchmark::kMillisecond);

const bool kFigures = [] {
  eb::bench::ratioFigure("shell-frame-200-labels-cached-vs-changing", "BM_FrameCachedLabels",
                         "BM_FrameChangingLabels");
  // The labels' own share of the frame: cached against rendered again.
  eb::bench::customFigure("shell-200-labels-cached-vs-changing", "ratio", [](const eb::bench::Results& r) {
    auto cpu = [&r](const char* name) {
      auto it = r.find(name);
      // NaN carries through the arithmetic below, so one missing benchmark makes the whole ratio
      // NaN instead of a misleading number.
      return it == r.end() ? std::nan("") : it->second;  // left out by a filter
    };
    const double none = cpu("BM_FrameNoLabels");
    // Subtracting the frame without labels cancels the shared cost. With 2 ms for none, 3 ms
    // cached and 12 ms changing, the ratio is 1 / 10 = 0.1.
    return (cpu("BM_FrameCachedLabels") - none) / (cpu("BM_FrameChangingLabels") - none);
  });
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
