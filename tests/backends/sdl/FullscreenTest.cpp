// Fullscreen on a bare X server (no window manager): the window itself covers the screen and
// the picture is drawn for the window as it really is, then both go back. Runs on a private
// Xvfb; skipped where there is none.
#include "backends/sdl/SdlShell.h"
#include "tests/backends/sdl/ChildProcess.h"
#include "tests/backends/sdl/PrivateXServer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// After the test framework: the X headers define macros (None, Bool, ...) it would trip over.
#include <SDL_syswm.h>
#ifdef EB_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace eb::testing {
namespace {

#ifdef EB_HAVE_X11

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the X server has the window, whatever SDL believes.
Geometry realGeometry(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  Geometry g;
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return g;
  XWindowAttributes a{};
  XSync(info.info.x11.display, False);
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) == 0) return g;
  return {a.x, a.y, a.width, a.height};
}

// What one run of the shell saw, in the order it saw it.
struct Seen {
  Geometry before, full, back;
  int fullOutputW = 0, fullOutputH = 0, backOutputW = 0, backOutputH = 0;
  int fullscreenFlag = -1, windowedFlag = -1;
  char error[200] = {};
};

// Opens a 300 x 500 window on the display, toggles fullscreen on and off with F11's call and
// notes where the window stood. Runs in a child process that ends without the exit handlers:
// SDL's X11 driver loads and unloads system libraries that keep small allocations for good,
// which the leak checker would otherwise blame on this test.
Seen runShell(const std::string& display) {
  return test::inChildProcess<Seen>([&] {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ShellOptions o;
    o.windowWidth = 300;
    o.windowHeight = 500;
    o.assetsDir = EB_ASSETS_DIR;
    std::string error;
    std::unique_ptr<SdlShell> shell = SdlShell::create(o, error);
    Seen s;
    std::snprintf(s.error, sizeof s.error, "%s", error.c_str());
    if (shell) {
      // Frames until the server shows the window where and as large as asked, and the renderer
      // draws for that size, for a few frames in a row (a loaded machine may take a while, and
      // the size, the place and the output size arrive in separate events), at most twenty seconds.
      auto settle = [&](int x, int y, int w, int h) {
        int steady = 0;
        for (int i = 0; i < 2000 && steady < 3; ++i) {
          shell->pollEvents(nullptr);
          shell->render(nullptr);
          shell->present();
          SDL_Delay(10);
          const Geometry g = realGeometry(shell->window());
          int ow = 0, oh = 0;
          SDL_GetRendererOutputSize(shell->renderer(), &ow, &oh);
          const bool there = g.w == w && g.h == h && ow == w && oh == h && (x < 0 || (g.x == x && g.y == y));
          steady = i >= 5 && there ? steady + 1 : 0;
        }
      };
      settle(-1, -1, 300, 500);
      s.before = realGeometry(shell->window());
      shell->toggleFullscreen();
      settle(0, 0, 600, 1000);
      s.fullscreenFlag = shell->isFullscreen() ? 1 : 0;
      s.full = realGeometry(shell->window());
      SDL_GetRendererOutputSize(shell->renderer(), &s.fullOutputW, &s.fullOutputH);
      shell->toggleFullscreen();
      settle(s.before.x, s.before.y, 300, 500);
      s.windowedFlag = shell->isFullscreen() ? 1 : 0;
      s.back = realGeometry(shell->window());
      SDL_GetRendererOutputSize(shell->renderer(), &s.backOutputW, &s.backOutputH);
    }
    return s;
  });
}

TEST(Fullscreen, WithoutAWindowManagerTheWindowCoversTheScreenAndComesBack) {
  // An Xvfb started beside others may lose the race for its display number and stop; a fresh
  // one is tried then.
  Seen s;
  std::string display;
  for (int attempt = 0; attempt < 3 && s.fullscreenFlag == -1; ++attempt) {
    PrivateXServer server(600, 1000);
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
    display = server.display();
    s = runShell(display);
  }
  ASSERT_NE(s.fullscreenFlag, -1) << "the shell did not open on " << display << ": " << s.error;
  EXPECT_EQ(s.before.w, 300);
  EXPECT_EQ(s.before.h, 500);

  EXPECT_EQ(s.fullscreenFlag, 1);
  EXPECT_EQ(s.full.x, 0);
  EXPECT_EQ(s.full.y, 0);
  EXPECT_EQ(s.full.w, 600);
  EXPECT_EQ(s.full.h, 1000);
  // The picture is made for the window the server shows, not for a larger one.
  EXPECT_EQ(s.fullOutputW, s.full.w);
  EXPECT_EQ(s.fullOutputH, s.full.h);

  EXPECT_EQ(s.windowedFlag, 0);
  EXPECT_EQ(s.back.w, 300);
  EXPECT_EQ(s.back.h, 500);
  EXPECT_EQ(s.back.x, s.before.x);
  EXPECT_EQ(s.back.y, s.before.y);
  EXPECT_EQ(s.backOutputW, 300);
  EXPECT_EQ(s.backOutputH, 500);
}

#endif

}  // namespace
}  // namespace eb::testing
