/*
 * Drives the immediate-mode UI of a headless shell by hand. Key events pushed into SDL's queue are
 * taken up by pollEvents, and passes registered with addPass run while a frame is drawn. A frame
 * ends at present, so the order poll, render, present decides what a test sees. Captured pixels
 * show whether a pass's window was really painted.
 */
#include "backends/sdl/ImGuiLayer.h"

#include "ShellFixture.h"

namespace eb::testing {
namespace {

void pushKey(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

class ImGuiLayerTest : public ShellFixture {};

TEST_F(ImGuiLayerTest, KeysCountOnlyInTheFrameTheyWerePressed) {
  openShell();
  ImmediateUi& ui = shell->immediateUi();
  // SDLK_BACKQUOTE is the character code 96, the number asked for below.
  pushKey(SDLK_BACKQUOTE);
  pushKey(SDLK_a, 1);  // a held key repeating is not a new press
  shell->pollEvents(&world->events());
  EXPECT_TRUE(ui.keyPressedThisFrame(96));
  EXPECT_FALSE(ui.keyPressedThisFrame('a'));
  shell->render(world.get());
  EXPECT_TRUE(ui.keyPressedThisFrame(96));  // still the same frame
  shell->present();
  EXPECT_FALSE(ui.keyPressedThisFrame(96));
}

TEST_F(ImGuiLayerTest, PassesDrawWindowsWhereAsked) {
  openShell();
  ImmediateUi& ui = shell->immediateUi();
  int runs = 0;
  UiRect placed{};
  bool toggled = true;
  const int token = ui.addPass([&](ImmediateUi& pass) {
    // Counts the runs, so that one drawn frame must mean exactly one call of the pass.
    ++runs;
    placed = pass.window(123456, "Console", UiRect{20, 20, 680, 1240}, [&] {
      pass.beginScrollView({0, 0});
      pass.setContentColor({1, 0, 0, 1});
      for (int i = 0; i < 5; ++i) pass.label("message " + std::to_string(i));
      pass.endScrollView();
      pass.setContentColor({1, 1, 1, 1});
      pass.beginHorizontal();
      EXPECT_FALSE(pass.button("Clear", "Clear the contents of the console."));
      toggled = pass.toggle(toggled, "Collapse", "Hide repeated messages.", false);
      pass.endHorizontal();
      pass.dragWindow(UiRect{0, 0, 10000, 20});
    });
  });
  SDL_Surface* s = drawFrame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(placed, (UiRect{20, 20, 680, 1240}));
  EXPECT_TRUE(toggled);  // untouched, the toggle keeps its state
  // The window spans x 20 to 700, so x 360 is covered and x 5 still shows the backdrop.
  EXPECT_FALSE(near(pixelAt(s, 360, 640), kBackdrop, 2)) << "the window covers the middle";
  EXPECT_TRUE(near(pixelAt(s, 5, 640), kBackdrop));

  ui.removePass(token);
  s = drawFrame();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(near(pixelAt(s, 360, 640), kBackdrop));
}

TEST_F(ImGuiLayerTest, APassMayRemoveItselfWhileRunning) {
  openShell();
  ImmediateUi& ui = shell->immediateUi();
  int token = 0;
  int runs = 0;
  // The token is captured by reference because addPass returns it only after the lambda exists; it
  // is set before the first frame runs the pass.
  token = ui.addPass([&](ImmediateUi& pass) {
    ++runs;
    pass.removePass(token);
  });
  drawFrame();
  drawFrame();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ui.hasPasses());
}

}  // namespace
}  // namespace eb::testing
