// The window as a desktop sees it, on a private Xvfb (skipped where there is none): its class is
// the app id the menu entry names, it carries the game's icon, and while it is hidden the music
// rests and comes back with the window.
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlShell.h"
#include "tests/backends/sdl/ChildProcess.h"
#include "tests/backends/sdl/PrivateXServer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// After the test framework: the X headers define macros (None, Bool, ...) it would trip over.
#include <SDL_syswm.h>
#ifdef EB_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace eb::testing {
namespace {

#ifdef EB_HAVE_X11

struct Seen {
  char error[200] = {};
  char resClass[64] = {};
  long iconWidth = 0, iconHeight = 0;
  int playing = -1;
  int pausedShown = -1, pausedHidden = -1, playingHidden = -1, pausedBack = -1;
};

// Runs in a child that ends without the exit handlers, as the fullscreen test does (SDL's X11
// driver keeps small allocations of the system libraries for good).
Seen runShell(const std::string& display) {
  return test::inChildProcess<Seen>([&] {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    ShellOptions o;
    o.windowWidth = 200;
    o.windowHeight = 300;
    o.assetsDir = EB_ASSETS_DIR;
    o.windowClass = "org.example.test";
    o.windowIcon = std::string(EB_ASSETS_DIR) + "/icons/estateblock-128.png";
    std::string error;
    std::unique_ptr<SdlShell> shell = SdlShell::create(o, error);
    Seen s;
    std::snprintf(s.error, sizeof s.error, "%s", error.c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (shell && SDL_GetWindowWMInfo(shell->window(), &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
      Display* x = info.info.x11.display;
      const Window w = info.info.x11.window;
      XSync(x, False);
      XClassHint hint{};
      if (XGetClassHint(x, w, &hint) != 0) {
        std::snprintf(s.resClass, sizeof s.resClass, "%s", hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, left = 0;
      unsigned char* data = nullptr;
      const Atom icon = XInternAtom(x, "_NET_WM_ICON", False);
      if (XGetWindowProperty(x, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items, &left, &data) ==
              Success &&
          data != nullptr) {
        if (items == 2) {
          const auto* v = reinterpret_cast<const long*>(data);
          s.iconWidth = v[0];
          s.iconHeight = v[1];
        }
        XFree(data);
      }
      SdlAudio& audio = shell->audio();
      audio.playMusic();
      shell->pollEvents(nullptr);
      s.playing = audio.isMusicPlaying() ? 1 : 0;
      s.pausedShown = audio.musicPaused() ? 1 : 0;
      SDL_HideWindow(shell->window());
      shell->pollEvents(nullptr);
      s.pausedHidden = audio.musicPaused() ? 1 : 0;
      s.playingHidden = audio.isMusicPlaying() ? 1 : 0;  // the game still hears it as playing
      SDL_ShowWindow(shell->window());
      shell->pollEvents(nullptr);
      s.pausedBack = audio.musicPaused() ? 1 : 0;
    }
    return s;
  });
}

TEST(WindowIdentity, ClassIconAndMusicThatRestsWhileHidden) {
  Seen s;
  std::string display;
  for (int attempt = 0; attempt < 3 && s.playing == -1; ++attempt) {
    PrivateXServer server(400, 400);
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
    display = server.display();
    s = runShell(display);
  }
  ASSERT_NE(s.playing, -1) << "the shell did not open on " << display << ": " << s.error;
  EXPECT_STREQ(s.resClass, "org.example.test");
  EXPECT_EQ(s.iconWidth, 128);
  EXPECT_EQ(s.iconHeight, 128);
  EXPECT_EQ(s.playing, 1);
  EXPECT_EQ(s.pausedShown, 0);
  EXPECT_EQ(s.pausedHidden, 1);
  EXPECT_EQ(s.playingHidden, 1);
  EXPECT_EQ(s.pausedBack, 0);
}

#endif

}  // namespace
}  // namespace eb::testing
