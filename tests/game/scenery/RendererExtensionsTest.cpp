#include "game/scenery/RendererExtensions.h"

#include "engine/harness/TestHarness.h"
#include "engine/input/Camera.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// A root object covering the canvas rectangle from (x, y) with size (w, h).
GameObject& rectAt(World& world, float x, float y, float w, float h) {
  GameObject& o = world.createObject("Lane");
  o.rect().anchorMin = o.rect().anchorMax = {0.0f, 0.0f};
  o.rect().pivot = {0.0f, 0.0f};
  o.rect().anchoredPosition = {x, y};
  o.rect().sizeDelta = {w, h};
  return o;
}

TEST(RendererExtensionsTest, CountsTheCornersInsideTheScreenWithItsRightAndTopEdgesOut) {
  TestHarness harness(EB_ASSETS_DIR);
  struct Case {
    Rect r;
    int corners;
  };
  const Case cases[] = {
      {{1, 1, 718, 100}, 4},      {{0, 0, 100, 100}, 4},     // the left and bottom edges count
      {{1, 1, 719, 100}, 2},      {{1, 1180, 100, 100}, 2},  // on the right, on the top edge
      {{650, 1200, 100, 100}, 1}, {{-50, 10, 100, 100}, 2}, {{800, 10, 100, 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h);
    GameObject& o = rectAt(harness.world(), c.r.x, c.r.y, c.r.w, c.r.h);
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(o, nullptr), c.corners);
    EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(o, nullptr), c.corners == 4);
    EXPECT_EQ(RendererExtensions::IsVisibleFrom(o, nullptr), c.corners > 0);
  }
}

TEST(RendererExtensionsTest, ACameraProjectsTheCornersOntoItsOwnScreen) {
  TestHarness harness(EB_ASSETS_DIR);
  GameObject& camObject = harness.world().createObject("Camera");
  Camera& camera = camObject.addComponent<Camera>();
  camera.setScreenSize({360.0f, 640.0f});  // the whole canvas at half size
  GameObject& lane = rectAt(harness.world(), 1, 1, 718.5f, 100);
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(lane, &camera), 4);
  camera.center.x = 460.0f;  // looking 100 units to the right: the left corners leave
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(lane, &camera), 2);
  EXPECT_FALSE(RendererExtensions::IsFullyVisibleFrom(lane, &camera));
}

}  // namespace
}  // namespace eb::test
