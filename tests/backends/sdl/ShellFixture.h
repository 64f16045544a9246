#pragma once
// A headless shell with a World on its services, and pixel reads of what it drew.
#include "backends/sdl/SdlShell.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eb::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Pixel (x, y) of an RGBA32 surface, y counted from the top.
inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  const Uint8* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// The canvas backdrop the shell clears to.
inline constexpr Rgba kBackdrop{24, 28, 40, 255};

class ShellFixture : public ::testing::Test {
 protected:
  void openShell(int width = 720, int height = 1280, std::string assetsDir = EB_ASSETS_DIR) {
    ShellOptions o;
    o.headless = true;
    o.windowWidth = width;
    o.windowHeight = height;
    o.assetsDir = std::move(assetsDir);
    o.log = [this](const std::string& m) { logLines.push_back(m); };
    std::string error;
    shell = SdlShell::create(o, error);
    ASSERT_TRUE(shell) << error;
    shell->connect(services);
    world = std::make_unique<World>(services);
  }

  void TearDown() override {
    world.reset();
    shell.reset();
  }

  // A root object covering the canvas rectangle (x, y from the bottom left, canvas units).
  GameObject& place(const std::string& name, float x, float y, float w, float h,
                    GameObject* parent = nullptr) {
    GameObject& o = world->createObject(name, parent);
    RectTransform& r = o.rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {0.0f, 0.0f};
    r.pivot = {0.0f, 0.0f};
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    return o;
  }

  // Steps a frame, draws it and returns the whole output (freed by the fixture).
  SDL_Surface* drawFrame() {
    world->step(1.0f / 60.0f);
    shell->render(world.get());
    SDL_Surface* s = shell->capture();
    EXPECT_NE(s, nullptr) << SDL_GetError();
    shell->present();
    captured.emplace_back(s, SDL_FreeSurface);
    return s;
  }

  std::unique_ptr<SdlShell> shell;
  Services services;
  std::unique_ptr<World> world;
  std::vector<std::string> logLines;
  std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> captured;
};

}  // namespace eb::testing
