// The window draws a frame only when something visible changed, and then only where.
#include "ShellFixture.h"
#include "backends/sdl/ImGuiLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstring>
#include <functional>
#include <vector>

namespace eb::testing {
namespace {

class FrameCacheTest : public ShellFixture {
 protected:
  Image& box(const std::string& name, float x, float y, float w, float h, Color c) {
    Image& image = place(name, x, y, w, h).addComponent<Image>();
    image.color = c;
    return image;
  }

  // Steps a frame and draws it as the window does; true when it had to be shown.
  bool frame() {
    world->step(1.0f / 60.0f);
    const bool shown = shell->renderChanged(world.get());
    if (shown)
      shell->present();
    else
      shell->skipPresent();
    return shown;
  }

  // The kept frame, byte for byte, equals the frame drawn whole.
  void expectKeptFrameWhole() {
    shell->render(world.get());
    SDL_Surface* kept = shell->capture();
    SDL_Surface* whole = shell->captureDrawnWhole(world.get());
    ASSERT_TRUE(kept != nullptr && whole != nullptr) << SDL_GetError();
    ASSERT_EQ(kept->h * kept->pitch, whole->h * whole->pitch);
    EXPECT_EQ(std::memcmp(kept->pixels, whole->pixels, static_cast<std::size_t>(kept->h * kept->pitch)), 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
    shell->present();
  }
};

TEST_F(FrameCacheTest, AnIdleFrameIsSkippedAndEachKindOfChangeDrawsTheNextFrame) {
  openShell();
  ASSERT_TRUE(shell->keepsFrames());
  Image& a = box("A", 100, 100, 200, 200, {1, 0, 0, 1});
  Image& b = box("B", 400, 700, 100, 100, {0, 0, 1, 1});
  Text& label = place("Label", 100, 1000, 400, 80).addComponent<Text>();
  label.text = "100 coins";
  label.fontSize = 40;
  EXPECT_TRUE(frame());  // the first frame is drawn whole
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frame());
  EXPECT_EQ(shell->lastCommandsDrawn(), 0u);

  const long long whole = 720LL * 1280LL;
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"colour",
       [&] {
         a.color = {0, 1, 0, 1};
       }},
      {"alpha", [&] { a.color.a = 0.5f; }},
      {"text", [&] { label.text = "101 coins"; }},
      {"position",
       [&] {
         b.gameObject().rect().anchoredPosition = {420.0f, 700.0f};
       }},
      {"size",
       [&] {
         b.gameObject().rect().sizeDelta = {80.0f, 120.0f};
       }},
      {"hidden", [&] { b.gameObject().setActive(false); }},
      {"shown", [&] { b.gameObject().setActive(true); }},
      {"disabled", [&] { a.setEnabled(false); }},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_TRUE(frame()) << change.what;
    // Only the changed part was drawn again, and with it what lies there.
    EXPECT_GT(shell->lastPixelsDrawn(), 0) << change.what;
    EXPECT_LT(shell->lastPixelsDrawn() * 10, whole) << change.what;
    EXPECT_FALSE(frame()) << change.what;
    expectKeptFrameWhole();
  }
}

TEST_F(FrameCacheTest, AMoveWithinAPixelDrawsNothing) {
  openShell();
  Image& a = box("A", 100, 100, 200, 200, {1, 0, 0, 1});
  EXPECT_TRUE(frame());
  a.gameObject().rect().anchoredPosition = {100.4f, 100.0f};
  EXPECT_FALSE(frame());  // drawn at the same whole pixels
  a.gameObject().rect().anchoredPosition = {101.2f, 100.0f};
  EXPECT_TRUE(frame());
  expectKeptFrameWhole();
}

TEST_F(FrameCacheTest, DeveloperWindowsAreDrawnEveryFrameAndTheSceneComesBackWhenTheyClose) {
  openShell();
  box("A", 100, 100, 200, 200, {1, 0, 0, 1});
  bool open = false;
  ImmediateUi& ui = shell->immediateUi();
  const auto pass = ui.addPass([&open](ImmediateUi& u) {
    if (open) u.window(1, "Console", UiRect{10, 10, 300, 200}, [&u] { u.label("hello"); });
  });
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());  // a pass that draws nothing changes nothing
  open = true;
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
  open = false;
  EXPECT_TRUE(frame());  // the window's place shows the scene again
  EXPECT_FALSE(frame());
  ui.removePass(pass);
}

TEST_F(FrameCacheTest, AChangeOfDrawingOrderIsAChange) {
  openShell();
  box("Red", 100, 100, 300, 300, {1, 0, 0, 1});
  box("Blue", 200, 200, 300, 300, {0, 0, 1, 1});
  EXPECT_TRUE(frame());
  EXPECT_FALSE(frame());
  // Blue goes under red: the same two pictures in the same places, the overlap turns red.
  world->findPath("/Blue")->setSiblingIndex(0);
  EXPECT_TRUE(frame());
  expectKeptFrameWhole();
  SDL_Surface* s = shell->capture();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(near(pixelAt(s, 300, 1279 - 300), Rgba{255, 0, 0, 255}));
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eb::testing
