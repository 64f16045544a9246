/*
 * Drives the whole application inside the test process, headless, and looks at its world, window
 * and save folder from within. Each case fills in a command line, starts the app, advances it with
 * frame or loop and ends it with finish before its folder is deleted. Time passes only as the
 * durations handed to frame, so an hour of play takes a few calls. Input arrives through the real
 * SDL event queue or through a script file.
 */
#include "app/GameApp.h"

#include "backends/sdl/SdlShell.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/debug/Console.h"
#include "game/services/PromoAdOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace eb {
namespace {

// Listens as an ordinary component of the scene, so it hears only what the app passes on to focus
// handlers. The calls are kept in order, which lets the test tell lost then gained from the
// reverse.
class FocusRecorder : public Component, public IApplicationFocusHandler {
  EB_COMPONENT(FocusRecorder)

 public:
  std::vector<bool> heard;
  void onApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
};

TEST(GameApp, PushedMouseAndFocusEventsReachTheScene) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-app-" + std::to_string(::getpid()));
  CommandLine options;
  options.headless = true;
  options.windowSet = true;
  options.windowWidth = 360;  // the canvas at half size
  options.windowHeight = 640;
  options.dataDir = data.string();
  options.fresh = true;
  options.scene = EB_FIXTURES_DIR "/scenes/shell.scene.json";
  std::ostringstream out;
  std::ostringstream err;
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    // One frame before any input, so the starting state of Status is read from a scene that has
    // already run.
    ASSERT_TRUE(app.frame(1.0f / 60.0f));
    GameObject* status = app.world().findPath("/Canvas/Status");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->activeSelf());

    // The button is centred at canvas (360, 540): window (180, 370).
    const Uint32 window = SDL_GetWindowID(app.shell().window());
    // Canvas y counts upwards and window y downwards: 1280 - 540 = 740, halved to 370 for the
    // half-size window. The press must be queued before the release, or they would not form a
    // click.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      // The event carries the number of the app's own window, as a real one would.
      e.button.windowID = window;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = 180;
      e.button.y = 370;
      SDL_PushEvent(&e);
    }
    // Pushed events only wait in the queue until a frame handles them. Both are taken in this
    // single frame, so a full click within one frame must still count.
    ASSERT_TRUE(app.frame(1.0f / 60.0f));
    EXPECT_TRUE(status->activeSelf()) << "the click reached the button";

    // Window focus reaches the scene's focus handlers.
    FocusRecorder& recorder = app.world().findPath("/Canvas")->addComponent<FocusRecorder>();
    // Lost comes before gained, and both are handled in one frame. The recorder must hear each
    // change separately and not just the final state.
    for (Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = window;
      e.window.event = change;
      SDL_PushEvent(&e);
    }
    ASSERT_TRUE(app.frame(1.0f / 60.0f));
    EXPECT_EQ(recorder.heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

TEST(GameApp, CopiesTheSaveAtStartAndAfterEachHourOfPlay) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-app-copies-" + std::to_string(::getpid()));
  // Copies left by an earlier run with the same process number would be counted too, so the folder
  // is removed first.
  std::filesystem::remove_all(data);
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.scene = EB_FIXTURES_DIR "/scenes/shell.scene.json";
  std::ostringstream out;
  std::ostringstream err;
  // Counts the entries in the backups folder. With the error code overload a folder that does not
  // exist gives an empty walk and a count of 0 instead of an exception.
  const auto copies = [&data] {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data / "backups", ec))
      names.push_back(e.path().filename().string());
    return names.size();
  };
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    EXPECT_EQ(copies(), 1u);
    // Just short of an hour: no second copy yet.
    ASSERT_TRUE(app.frame(3599.0f));
    EXPECT_EQ(copies(), 1u);
    // Names are stamped to the second: wait for a fresh one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(app.frame(2.0f));
    EXPECT_EQ(copies(), 2u);
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

TEST(GameApp, HeadlessFramesAreNotDrawnButScreenshotsAre) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-app-draw-" + std::to_string(::getpid()));
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.fresh = true;
  options.scene = EB_FIXTURES_DIR "/scenes/shell.scene.json";
  options.screenshot = (data / "last.png").string();
  std::ostringstream out;
  std::ostringstream err;
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.frame(1.0f / 60.0f));
    // The canvas background (#2e7d5b) is nowhere in the untouched output.
    auto backgroundAt = [&app] {
      // The captured surface belongs to the caller and is freed below. A null one is reported and
      // answered with false, so its pixels are never touched.
      SDL_Surface* s = app.shell().capture();
      EXPECT_NE(s, nullptr);
      if (s == nullptr) return false;
      // Row 640, column 20, at four bytes for each pixel with red first. This point shows plain
      // canvas background once the scene is drawn.
      const auto* p = static_cast<const Uint8*>(s->pixels) + 640 * s->pitch + 20 * 4;
      const bool green = p[0] == 0x2e && p[1] == 0x7d && p[2] == 0x5b;
      SDL_FreeSurface(s);
      return green;
    };
    EXPECT_FALSE(backgroundAt());
    // finish writes the screenshot named in the options. The check before it must come first,
    // since from here on the output holds a drawn frame.
    EXPECT_TRUE(app.finish());
    EXPECT_TRUE(backgroundAt());  // the screenshot drew the frame it saved
    EXPECT_TRUE(std::filesystem::is_regular_file(options.screenshot));
  }
  std::filesystem::remove_all(data);
}

TEST(GameApp, InterstitialsShowTheirCardOnlyWhenAdvertsFill) {
  // Ten minutes of play in one-second frames: the interstitial timer fires at least once.
  for (AdFill fill : {AdFill::Always, AdFill::Never}) {
    // The two passes differ only in the fill setting and in their folder, so any difference in
    // what is counted comes from the adverts.
    const bool fills = fill == AdFill::Always;
    const auto data = std::filesystem::temp_directory_path() /
                      ("eb-app-ads-" + std::to_string(::getpid()) + (fills ? "-always" : "-never"));
    CommandLine options;
    options.headless = true;
    options.windowSet = true;
    options.windowWidth = 90;  // small frames to draw
    options.windowHeight = 160;
    options.dataDir = data.string();
    options.fresh = true;
    options.adFill = fill;
    std::ostringstream out;
    std::ostringstream err;
    {
      GameApp app(options, out, err);
      ASSERT_TRUE(app.start()) << err.str();
      // The game's services must use the same advert object that the app hands out, or the
      // presentation checked at the end would belong to another one.
      EXPECT_EQ(app.services().ads, &app.ads());
      int cardFrames = 0;
      bool clockStood = false;
      for (int second = 0; second < 620; ++second) {
        ASSERT_TRUE(app.frame(1.0f));
        // The overlays are looked up again after each frame, and a card counts only if it and all
        // its parents are active.
        for (PromoAdOverlay* overlay : app.world().componentsOfType<PromoAdOverlay>())
          if (overlay->card != nullptr && overlay->card->activeInHierarchy()) ++cardFrames;
        // The game clock is stopped while an advert is up, and one frame seen like that is enough.
        // The countdown still has to run out, so it cannot depend on the scaled clock.
        if (app.world().clock().timeScale == 0.0f) clockStood = true;
      }
      if (fills) {
        // Shown for its five-second countdown, then gone by itself: nobody presses close.
        EXPECT_GT(cardFrames, 0);
        EXPECT_TRUE(clockStood);
        // The kind is back to None after the last frame, so no advert was left standing.
        EXPECT_EQ(app.ads().presentation().kind, PromoAdKind::None);
      } else {
        EXPECT_EQ(cardFrames, 0);
        EXPECT_FALSE(clockStood);
      }
      EXPECT_TRUE(app.finish());
    }
    std::filesystem::remove_all(data);
  }
}

TEST(GameApp, AScriptKeyOpensTheConsole) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-app-key-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  const auto script = data / "console.script";
  // The stream closes at the end of the statement, so the script is complete on disk before the
  // app reads it.
  std::ofstream(script) << "key `\n";
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.fresh = true;
  options.script = script.string();
  std::ostringstream out;
  std::ostringstream err;
  {
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    const std::vector<Console*> consoles = app.world().componentsOfType<Console>();
    // Exactly one console must exist, since the checks read the first entry only.
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_FALSE(consoles[0]->shown());
    // loop plays the script to its end and returns the exit code. The console was hidden before
    // it, so the key line is what opened it.
    EXPECT_EQ(app.loop(), 0) << err.str();
    EXPECT_TRUE(consoles[0]->shown());
    EXPECT_TRUE(app.finish());
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace eb
