// The drawing's shortcuts change no pixel: the game scene drawn headless with them and without
// them, read back and compared byte for byte. The kept frame, redrawn only where something
// changed, is compared with the frame drawn whole after changes inside and outside the parts
// that stay still (the shop sliding in and out, an estate placed, a floor added, a scroll).
#include "app/GameApp.h"
#include "backends/sdl/SdlShell.h"
#include "backends/sdl/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/estates/HouseController.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace {

std::vector<unsigned char> bytesOf(SDL_Surface* s) {
  std::vector<unsigned char> out;
  if (s == nullptr) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

std::vector<unsigned char> pixelsOf(SdlShell& shell, World& world) {
  shell.render(&world);
  std::vector<unsigned char> out = bytesOf(shell.capture());
  shell.present();
  return out;
}

std::size_t differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

std::filesystem::path freshFolder(const std::string& name) {
  const auto data = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  return data;
}

TEST(CachedDraw, OpaquePicturesCopiedWithoutBlendingGiveTheSamePixels) {
  const auto data = freshFolder("eb-cached-draw");
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.fresh = true;
  std::ostringstream out;
  std::ostringstream err;
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(app.frame(1.0f / 60.0f));
    // The building and its floors, then the shop open over them.
    for (bool shopOpen : {false, true}) {
      if (shopOpen) {
        auto* tab = app.world().findPath("/Canvas/LowerMenu/Tab")->getComponent<Button>();
        ASSERT_NE(tab, nullptr);
        tab->press();
        for (int i = 0; i < 90; ++i) ASSERT_TRUE(app.frame(1.0f / 60.0f));
      }
      app.shell().textures().setOpaqueCopies(true);
      const std::vector<unsigned char> fast = pixelsOf(app.shell(), app.world());
      app.shell().textures().setOpaqueCopies(false);
      const std::vector<unsigned char> reference = pixelsOf(app.shell(), app.world());
      ASSERT_FALSE(reference.empty()) << SDL_GetError();
      EXPECT_EQ(differing(fast, reference), 0u) << "shop open: " << shopOpen;
    }
    // The short way was taken: some of the scene's pictures are opaque.
    EXPECT_GT(app.shell().textures().opaqueCount(), 0u);
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

// At the canvas's own size, scaled down as in a small window, and with bars at the sides.
class KeptFrame : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(KeptFrame, EqualsTheFrameDrawnWholeAfterEveryKindOfChange) {
  const auto data = freshFolder("eb-kept-frame");
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.fresh = true;
  options.windowSet = true;
  options.windowWidth = GetParam().first;
  options.windowHeight = GetParam().second;
  std::ostringstream out;
  std::ostringstream err;
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    SdlShell& shell = app.shell();
    ASSERT_TRUE(shell.keepsFrames());
    World& world = app.world();
    // Frames drawn as the window draws them: each one only where it changed.
    long long partly = 0;
    const auto play = [&](int n) {
      for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(app.frame(1.0f / 60.0f));
        shell.render(&world);
        const long long drawn = shell.lastPixelsDrawn();
        if (drawn > 0 && drawn < static_cast<long long>(options.windowWidth) * options.windowHeight) ++partly;
        shell.present();
      }
    };
    const auto check = [&](const char* after) {
      shell.render(&world);
      const std::vector<unsigned char> kept = bytesOf(shell.capture());
      const std::vector<unsigned char> whole = bytesOf(shell.captureDrawnWhole(&world));
      ASSERT_FALSE(kept.empty()) << SDL_GetError();
      EXPECT_EQ(differing(kept, whole), 0u) << "after " << after;
      shell.present();
    };
    play(30);
    check("the start");
    auto* tab = world.findPath("/Canvas/LowerMenu/Tab")->getComponent<Button>();
    ASSERT_NE(tab, nullptr);
    tab->press();
    play(20);
    check("the shop began to open");
    play(70);
    check("the shop opened");
    auto* close = world.findPath("/Canvas/LowerMenu/Close")->getComponent<Button>();
    ASSERT_NE(close, nullptr);
    close->press();
    play(90);
    check("the shop closed");
    HouseController* houses = HouseController::Instance;
    ASSERT_NE(houses, nullptr);
    houses->BeginBuild(0, "0");
    play(2);
    houses->CreateHouses(Vec2{0.0f, 1.0f});
    play(3);
    check("an estate was placed");
    houses->UnlockNewFloor();
    play(30);
    check("a floor was added");
    auto* building = world.findPath("/Canvas/BuildingView")->getComponent<ScrollView>();
    ASSERT_NE(building, nullptr);
    building->scrollBy({0.0f, -120.0f});
    play(5);
    check("the building scrolled");
    // Most frames of play changed only parts of the screen: the shortcut was taken.
    EXPECT_GT(partly, 100);
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(CachedDraw, KeptFrame,
                         ::testing::Values(std::make_pair(720, 1280), std::make_pair(540, 960),
                                           std::make_pair(640, 960)));

}  // namespace
}  // namespace eb
