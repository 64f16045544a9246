#pragma once
// A fixture for tests of how the game looks: the game scene started on a seeded save, drawn
// headless by the desktop shell and read back pixel by pixel (or by the label textures drawn),
// as a player would see it.
#include "app/GameApp.h"
#include "backends/sdl/SdlShell.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyFormat.h"
#include "game/estates/EarnLabels.h"
#include "game/estates/House.h"
#include "game/estates/ItemHouse.h"
#include "game/managers/ItemManager.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace look {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator<(const Rgb& a, const Rgb& b) {
    return a.r != b.r ? a.r < b.r : a.g != b.g ? a.g < b.g : a.b < b.b;
  }
};

// Relative luminance and contrast ratio as accessibility guidelines define them.
inline double luminance(const Rgb& c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far a colour is from grey (0 for a pure grey).
inline int chroma(const Rgb& c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Writes each key (name, kind, value) into the save in `data` as `prefs set` does, then starts
// the game on it headless in a window of width x height, in `locale`; out and err take its output.
inline void startOnSave(std::unique_ptr<GameApp>& app, const fs::path& data,
                        const std::vector<std::vector<std::string>>& keys, int width, int height,
                        const std::string& locale, std::ostringstream& out, std::ostringstream& err) {
  for (const auto& k : keys) {
    std::ostringstream o, e;
    ASSERT_EQ(runEstateBlock({"--data-dir", data.string(), "prefs", "set", k[0], k[1], k[2]}, o, e), 0)
        << e.str();
  }
  CommandLine options;
  options.headless = true;
  options.windowSet = true;
  options.windowWidth = width;
  options.windowHeight = height;
  options.dataDir = data.string();
  options.locale = locale;
  app = std::make_unique<GameApp>(options, out, err);
  ASSERT_TRUE(app->start()) << err.str();
}

class SceneLook : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    data = fs::temp_directory_path() / ("eb-look-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(data);
  }
  void TearDown() override {
    if (app) app->finish();
    app.reset();
    fs::remove_all(data);
  }

  // Starts the game on a save with these keys (kind and value each), the canvas at full size.
  void start(const std::vector<std::vector<std::string>>& keys, int width = 720, int height = 1280) {
    startOnSave(app, data, keys, width, height, "en", out_, err_);
    if (!HasFatalFailure()) frames(30);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(1.0f / 60.0f));
  }

  void openShop() {
    auto* tab = app->world().findPath("/Canvas/LowerMenu/Tab")->getComponent<Button>();
    ASSERT_NE(tab, nullptr);
    tab->press();
    frames(90);  // the menu's opening animation
  }

  ItemHouse* row(const std::string& name) {
    for (ItemHouse* r : app->world().componentsOfType<ItemHouse>())
      if (r->gameObject().activeInHierarchy() && r->Name != nullptr && r->Name->text == name) return r;
    return nullptr;
  }

  // Scrolls the shop until the row lies wholly inside its list.
  void bringIntoView(ItemHouse& r) {
    auto* list = app->world().findPath("/Canvas/LowerMenu/Shop")->getComponent<ScrollView>();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 200; ++i) {
      const Rect v = list->viewportRect();
      const Rect g = r.gameObject().worldRect();
      if (g.y >= v.y && g.y + g.h <= v.y + v.h) return;
      list->scrollBy({0.0f, g.y < v.y ? 40.0f : -40.0f});
      frames(1);
    }
    FAIL() << "row not brought into view";
  }

  // Draws the scene and keeps the picture of the whole output.
  void draw() {
    app->shell().render(&app->world());
    SDL_Surface* s = app->shell().capture();
    ASSERT_NE(s, nullptr) << SDL_GetError();
    shot.reset(s);
    app->shell().present();
  }

  Rgb at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  // Output pixels of an object's rectangle (the canvas is drawn one to one, y turned down).
  std::vector<Rgb> pixelsOf(const GameObject& o, float inset = 0.0f) const {
    const Rect r = o.worldRect();
    std::vector<Rgb> out;
    const int x0 = static_cast<int>(std::ceil(r.x + inset));
    const int x1 = static_cast<int>(std::floor(r.x + r.w - inset));
    const int y0 = static_cast<int>(std::ceil(1280.0f - (r.y + r.h) + inset));
    const int y1 = static_cast<int>(std::floor(1280.0f - r.y - inset));
    for (int y = std::max(0, y0); y < std::min(shot->h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(shot->w, x1); ++x) out.push_back(at(x, y));
    return out;
  }

  static Rgb mostCommon(const std::vector<Rgb>& pixels) {
    std::map<Rgb, int> counts;
    for (const Rgb& p : pixels) ++counts[p];
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
  }

  // Contrast between a label's strokes and what lies behind them: the colour most common in
  // `background`, against the label's pixel that stands out from it the most. The edges of
  // both are left out, where a button's outline would stand out instead of the text.
  double textContrast(const Text& label, const GameObject& background) const {
    const Rgb behind = mostCommon(pixelsOf(background, 8));
    double best = 1.0;
    for (const Rgb& p : pixelsOf(label.gameObject(), 8)) best = std::max(best, contrast(p, behind));
    return best;
  }

  fs::path data;
  std::ostringstream out_, err_;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{nullptr, SDL_FreeSurface};
};

}  // namespace look
}  // namespace eb
