// The game in windows of other shapes than the canvas's: a wide window shows the canvas
// centred with the scene's colours beside it and nothing of the scene (clouds, walkers, boats
// on their way in or out) in those bars; a tall window gets a taller canvas, the top bar at
// its top edge and the shop tab at its bottom edge, with no bars at all.
#include "app/GameApp.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlShell.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasBackdrop.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>

namespace eb {
namespace {

using Rgb = std::array<int, 3>;

Rgb pixel(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

Rgb bytes(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

// Whether a picture of the tree lies partly beside the canvas's 720 units.
bool crossesASide(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (o.getComponent<Image>() != nullptr) {
    const Rect r = o.worldRect();
    if (r.w > 0 && r.w < 720 && (r.x < 0 || r.x + r.w > 720)) return true;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (crossesASide(*o.child(i))) return true;
  return false;
}

CommandLine windowOf(int width, int height, const std::string& name) {
  const auto data = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.fresh = true;
  options.windowSet = true;
  options.windowWidth = width;
  options.windowHeight = height;
  return options;
}

TEST(WindowShape, TheCanvasFitsAnyOutput) {
  struct Case {
    float w, h;
    float canvasHeight, scale, left, top;
  };
  for (const Case& c :
       {Case{720, 1280, 1280, 1, 0, 0}, Case{390, 844, 1558, 390.0f / 720, 0, 0.0417f},
        Case{1000, 560, 1280, 0.4375f, 342.5f, 0}, Case{400, 1600, 1800, 400.0f / 720, 0, 300},
        Case{600, 600, 1280, 600.0f / 1280, 131.25f, 0}}) {
    const Letterbox box(c.w, c.h);
    EXPECT_EQ(box.canvasHeight(), c.canvasHeight) << c.w << "x" << c.h;
    EXPECT_NEAR(box.scale(), c.scale, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(box.left(), c.left, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(box.top(), c.top, 0.01) << c.w << "x" << c.h;
    // A point goes to the output and back to itself, the canvas's top edge included.
    const Vec2 corner = box.outputToCanvas(box.canvasToOutput({720, c.canvasHeight}));
    EXPECT_NEAR(corner.x, 720, 1e-3);
    EXPECT_NEAR(corner.y, c.canvasHeight, 1e-3);
  }
}

TEST(WindowShape, AWideWindowShowsNothingOfTheSceneInItsBars) {
  std::ostringstream out;
  std::ostringstream err;
  GameApp app(windowOf(1000, 560, "eb-wide-window"), out, err);
  ASSERT_TRUE(app.start()) << err.str();
  const CanvasBackdrop* backdrop = CanvasBackdrop::of(app.world());
  ASSERT_NE(backdrop, nullptr);
  const Letterbox box(1000, 560);
  const int left = static_cast<int>(std::floor(box.left())) - 1;
  const int right = static_cast<int>(std::ceil(box.left() + box.width())) + 1;
  const int horizon = static_cast<int>(std::lround(box.canvasToOutput({0, backdrop->horizon}).y));
  bool sceneCrossedAnEdge = false;
  // Two minutes of play: clouds drift across, walkers and boats come and go past the edges.
  for (int frame = 1; frame <= 120 * 60; ++frame) {
    ASSERT_TRUE(app.frame(1.0f / 60.0f));
    if (frame % 30 == 0)
      sceneCrossedAnEdge = sceneCrossedAnEdge || crossesASide(*app.world().findPath("/Canvas"));
    if (frame % 300 != 0) continue;
    app.shell().render(&app.world());
    SDL_Surface* s = app.shell().capture();
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; y += 2)
      for (int x : {0, left / 2, left, right, (right + s->w) / 2, s->w - 1}) {
        const Rgb want = bytes(y < horizon ? backdrop->top : backdrop->bottom);
        if (y == horizon || y == horizon - 1) continue;  // the row the two colours meet in
        ASSERT_EQ(pixel(s, x, y), want) << "at " << x << "," << y << " after " << frame / 60 << " s";
      }
    SDL_FreeSurface(s);
    app.shell().present();
  }
  EXPECT_TRUE(sceneCrossedAnEdge)
      << "nothing of the scene went past the canvas's sides: the check saw nothing";
}

TEST(WindowShape, ATallWindowGetsATallerCanvasWithItsBarsAtTheEdges) {
  std::ostringstream out;
  std::ostringstream err;
  GameApp app(windowOf(450, 1000, "eb-tall-window"), out, err);
  ASSERT_TRUE(app.start()) << err.str();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.frame(1.0f / 60.0f));
  EXPECT_EQ(app.world().canvasSize().y, 1600.0f);
  const Rect top = app.world().findPath("/Canvas/TopBar")->worldRect();
  EXPECT_EQ(top.y + top.h, 1600.0f);
  const Rect tab = app.world().findPath("/Canvas/LowerMenu/Tab")->worldRect();
  EXPECT_LT(tab.y, 100.0f);
  // The top bar is what the window's first rows show, the shop tab what its last ones show:
  // hidden, those pixels change.
  const auto shown = [&app](const char* path, bool active, int x, int y) {
    app.world().findPath(path)->setActive(active);
    app.shell().render(&app.world());
    SDL_Surface* s = app.shell().capture();
    const Rgb p = s != nullptr ? pixel(s, x, y) : Rgb{-1, -1, -1};
    SDL_FreeSurface(s);
    return p;
  };
  const Letterbox box(450, 1000);
  const Vec2 tabCentre = box.canvasToOutput({tab.x + tab.w / 2, tab.y + tab.h / 2});
  for (auto [path, x, y] :
       {std::tuple{"/Canvas/TopBar", 225, 3},
        std::tuple{"/Canvas/LowerMenu", static_cast<int>(tabCentre.x), static_cast<int>(tabCentre.y)}}) {
    const Rgb with = shown(path, true, x, y);
    EXPECT_NE(shown(path, false, x, y), with) << path;
    shown(path, true, x, y);
  }
  EXPECT_GT(box.canvasToOutput({0, tab.y + tab.h / 2}).y, 1000 - 60) << "the tab sits at the bottom edge";

  // A click where the window shows the tab opens the shop: input maps through the taller canvas.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(app.shell().window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(tabCentre.x);
    e.button.y = static_cast<int>(tabCentre.y);
    SDL_PushEvent(&e);
  }
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(app.frame(1.0f / 60.0f));
  EXPECT_TRUE(app.world().findPath("/Canvas/LowerMenu/Close")->activeInHierarchy());
}

}  // namespace
}  // namespace eb
