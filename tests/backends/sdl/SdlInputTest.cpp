#include "backends/sdl/SdlInput.h"

#include "ShellFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace eb::testing {
namespace {

void pushMouseButton(Uint32 type, Uint32 window, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;  // SDL's renderer makes positions of its own window's events logical
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, float nx, float ny, SDL_FingerID finger = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

class SdlInputTest : public ShellFixture {
 protected:
  // A button over canvas (260..460, 580..700): centre (360, 640).
  void addButton() {
    GameObject& o = place("Button", 260, 580, 200, 120);
    o.addComponent<Image>();
    button = &o.addComponent<Button>();
    button->onClick.setListener([this] { ++clicks; });
    world->step(0.0f);
  }
  Uint32 window() const { return SDL_GetWindowID(shell->window()); }
  void press(int x, int y, Uint32 which = 0) { pushMouseButton(SDL_MOUSEBUTTONDOWN, window(), x, y, which); }
  void release(int x, int y, Uint32 which = 0) { pushMouseButton(SDL_MOUSEBUTTONUP, window(), x, y, which); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  // Polls what was pushed into the queue and runs the frame that delivers it.
  bool frame() {
    bool open = shell->pollEvents(&world->events());
    world->step(1.0f / 60.0f);
    return open;
  }

  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(SdlInputTest, MouseClickInAScaledWindowRunsTheButtonsHandler) {
  openShell(360, 640);  // half the canvas: window (180, 320) is canvas (360, 640)
  addButton();
  click(180, 320);
  frame();
  EXPECT_EQ(clicks, 1);
  // Window (180, 200) is canvas y 880, above the button.
  click(180, 200);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TouchDrivesThePointerOnceNotTwice) {
  openShell(360, 640);
  addButton();
  // What SDL makes of a tap: finger events plus mouse events marked as coming from touch.
  pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
  press(180, 320, SDL_TOUCH_MOUSEID);
  pushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, 2);  // a second finger is ignored
  pushFinger(SDL_FINGERUP, 0.1f, 0.1f, 2);
  pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
  release(180, 320, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, WheelScrollsTheScrollViewUnderThePointer) {
  openShell();
  GameObject& view = place("View", 100, 100, 200, 200);
  view.addComponent<Image>();
  ScrollView& scroll = view.addComponent<ScrollView>();
  GameObject& content = place("Content", 0, -400, 200, 600, &view);
  content.addComponent<Image>();
  scroll.content = &content;
  scroll.inertia = false;
  world->step(0.0f);
  const Vec2 before = content.rect().anchoredPosition;

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window();
  move.motion.x = 200;
  move.motion.y = 1280 - 200;
  SDL_PushEvent(&move);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window();
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  frame();
  // Turning the wheel towards the player shows what lies further down: the content moves up.
  EXPECT_GT(content.rect().anchoredPosition.y, before.y);
}

TEST_F(SdlInputTest, LosingFocusReachesTheHookAndReleasesAHeldPress) {
  openShell();
  addButton();
  std::vector<bool> focus;
  shell->setFocusHook([&](bool f) { focus.push_back(f); });
  press(360, 640);
  frame();
  EXPECT_TRUE(world->events().isPointerDown());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frame();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_FALSE(world->events().isPointerDown());
  // The release after coming back is not a click: the press was dropped.
  release(360, 640);
  frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, F11TogglesFullscreen) {
  openShell(360, 640);
  auto fullscreen = [&] {
    return (SDL_GetWindowFlags(shell->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  ASSERT_FALSE(fullscreen());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  frame();
  EXPECT_TRUE(fullscreen());
  key.key.repeat = 1;  // holding the key does not flip it back and forth
  SDL_PushEvent(&key);
  frame();
  EXPECT_TRUE(fullscreen());
  key.key.repeat = 0;
  SDL_PushEvent(&key);
  frame();
  EXPECT_FALSE(fullscreen());
}

TEST_F(SdlInputTest, ClosingTheWindowEndsPolling) {
  openShell();
  EXPECT_TRUE(shell->pollEvents(&world->events()));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(shell->pollEvents(&world->events()));
  EXPECT_TRUE(shell->quitRequested());
}

TEST_F(SdlInputTest, EscapeAndThePhonesBackKeyReachTheBackHook) {
  openShell();
  int backs = 0;
  shell->setBackHook([&] { ++backs; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_a}) {
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
  }
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.repeat = 1;  // a held key asks once
  SDL_PushEvent(&key);
  frame();
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace eb::testing
