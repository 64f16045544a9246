/*
 * Checks the mapping between screen pixels and canvas units in both directions, the answers for a
 * screen of zero size, and which camera Camera::main picks. The tests build their own UiScene and
 * add cameras to its world by hand; the mapping tests set the screen size before they convert
 * anything.
 */
#include "engine/input/Camera.h"

#include "../ui/UiFixture.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

TEST(Camera, MapsScreenPixelsToCanvasUnitsBothWays) {
  struct Case {
    Vec2 screen;
    Vec2 pixel;
    Vec2 world;
  };
  // The default camera shows the 720 x 1280 canvas; a half-size window halves the pixels.
  for (const Case& c : {Case{{720, 1280}, {0, 0}, {0, 0}}, Case{{720, 1280}, {360, 640}, {360, 640}},
                        Case{{360, 640}, {180, 320}, {360, 640}}, Case{{360, 640}, {36, 64}, {72, 128}},
                        // a wider window shows more canvas at the sides
                        Case{{1440, 1280}, {0, 640}, {-360, 640}}}) {
    test::UiScene s;
    auto& cam = s.world.createObject("Main Camera").addComponent<Camera>();
    cam.setScreenSize(c.screen);
    // In the 360 x 640 window one pixel covers two units, so pixel (36, 64) gives (72, 128). At
    // 1440 x 1280 the scale is one to one and the 720 spare pixels split evenly, which puts pixel
    // x 0 at -360.
    Vec2 w = cam.screenToWorld(c.pixel);
    EXPECT_FLOAT_EQ(w.x, c.world.x);
    EXPECT_FLOAT_EQ(w.y, c.world.y);
    Vec2 back = cam.worldToScreen(w);
    EXPECT_FLOAT_EQ(back.x, c.pixel.x);
    EXPECT_FLOAT_EQ(back.y, c.pixel.y);
  }
}

TEST(Camera, EmptyScreenGivesNoNonsense) {
  test::UiScene s;
  auto& cam = s.world.createObject("Main Camera").addComponent<Camera>();
  cam.setScreenSize({0, 0});
  Vec2 w = cam.screenToWorld({10, 10});
  EXPECT_FLOAT_EQ(w.x, cam.center.x);
  EXPECT_FLOAT_EQ(w.y, cam.center.y);
  EXPECT_EQ(cam.worldToScreen({10, 10}), (Vec2{0, 0}));
}

TEST(Camera, MainIsTheFirstActiveEnabledCamera) {
  test::UiScene s;
  EXPECT_EQ(Camera::main(s.world), nullptr);
  auto& off = s.world.createObject("Off").addComponent<Camera>();
  GameObject& hidden = s.world.createObject("Hidden");
  hidden.addComponent<Camera>();
  hidden.setActive(false);
  auto& on = s.world.createObject("On").addComponent<Camera>();
  off.setEnabled(false);
  EXPECT_EQ(Camera::main(s.world), &on);

  // Cameras removed with their objects, or copied with one, are counted as they come and go.
  s.world.destroy(on.gameObject());
  // Destroyed objects leave the world during a step, so the lookup comes after it.
  s.world.step(0.01f);
  EXPECT_EQ(Camera::main(s.world), nullptr);
  off.setEnabled(true);
  EXPECT_EQ(Camera::main(s.world), &off);
  GameObject& copy = s.world.instantiate(off.gameObject(), nullptr);
  s.world.destroy(off.gameObject());
  s.world.destroy(hidden);
  s.world.step(0.01f);
  // The copy brought its own enabled camera, the only one left now.
  EXPECT_EQ(Camera::main(s.world), copy.getComponent<Camera>());
  s.world.destroy(copy);
  s.world.step(0.01f);
  EXPECT_EQ(Camera::main(s.world), nullptr);
}

}  // namespace
}  // namespace eb
