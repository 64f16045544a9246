// The drawing's shortcuts change no pixel: the game scene drawn headless with them and without
// them, read back and compared byte for byte.
#include "app/GameApp.h"
#include "backends/sdl/SdlShell.h"
#include "backends/sdl/TextureCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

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

std::vector<unsigned char> pixelsOf(SdlShell& shell, World& world) {
  shell.render(&world);
  SDL_Surface* s = shell.capture();
  std::vector<unsigned char> out;
  if (s == nullptr) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  SDL_FreeSurface(s);
  shell.present();
  return out;
}

TEST(CachedDraw, OpaquePicturesCopiedWithoutBlendingGiveTheSamePixels) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-cached-draw-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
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
      ASSERT_EQ(fast.size(), reference.size());
      std::size_t differing = 0;
      for (std::size_t i = 0; i < fast.size(); ++i) differing += fast[i] != reference[i] ? 1 : 0;
      EXPECT_EQ(differing, 0u) << "shop open: " << shopOpen;
    }
    // The short way was taken: some of the scene's pictures are opaque.
    EXPECT_GT(app.shell().textures().opaqueCount(), 0u);
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace eb
