/*
 * Runs Pixelation against a recording texture service and checks the texture it gives its camera
 * and RawImage. The fixture builds a camera and a view, and the view is switched on only after the
 * component's fields are filled. The tests then look up the camera's current target in the
 * recorder and compare its size, and the counts of created and released textures, with what the
 * view's size should lead to.
 */
#include "game/scenery/Pixelation.h"

#include "engine/harness/TestHarness.h"
#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "support/RecordingRenderTextures.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class PixelationTest : public ::testing::Test {
 protected:
  PixelationTest() : harness(EB_ASSETS_DIR) { harness.services().renderTextures = &textures; }

  // The view stays inactive while size, camera and scale are set, so activation finds them in
  // place. Each call adds a new camera and view, and target() follows the latest camera.
  Pixelation& make(Vec2 size, float scale) {
    camera = &harness.world().createObject("Camera").addComponent<Camera>();
    view = &harness.world().createObject("View");
    view->setActive(false);
    view->setSize(size);
    image = &view->addComponent<RawImage>();
    Pixelation& p = view->addComponent<Pixelation>();
    p.cam = camera;
    p.scale = scale;
    view->setActive(true);
    return p;
  }
  int target() const { return textures.cameraTarget(*camera); }

  // Declared before the harness and so destroyed after it, because the harness services hold a
  // pointer to it.
  RecordingRenderTextures textures;
  TestHarness harness;
  Camera* camera = nullptr;
  GameObject* view = nullptr;
  RawImage* image = nullptr;
};

TEST_F(PixelationTest, TheTextureIsTheImageTimesTheScaleWithHalvesRoundedToEven) {
  struct Case {
    Vec2 size;
    float scale;
    int w, h;
  };
  // 301 * 0.5 = 150.5 goes down to the even 150, while 303 * 0.5 = 151.5 goes up to the even 152.
  const Case cases[] = {{{301, 200}, 0.5f, 150, 100},
                        {{303, 200}, 0.5f, 152, 100},
                        {{720, 1280}, 1.0f, 720, 1280},
                        {{720, 1280}, 0.25f, 180, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " * " << c.scale);
    make(c.size, c.scale);
    ASSERT_NE(target(), 0);
    EXPECT_EQ(textures.width(target()), c.w);
    EXPECT_EQ(textures.height(target()), c.h);
    EXPECT_EQ(image->renderTexture, target());
  }
}

TEST_F(PixelationTest, AResizedImageGetsANewTextureAndTheOldOneIsReleased) {
  make({301, 200}, 0.5f);
  const int first = target();
  view->setSize({400, 300});
  harness.frames(1);
  EXPECT_FALSE(textures.exists(first));
  EXPECT_EQ(textures.width(target()), 200);
  EXPECT_EQ(textures.height(target()), 150);
  EXPECT_EQ(image->renderTexture, target());
  harness.frames(5);  // an unchanged size lays nothing out again
  EXPECT_EQ(textures.created, 2);
  EXPECT_EQ(textures.released, 1);
}

TEST_F(PixelationTest, ANegativeSizeOnlyReleasesThePreviousTexture) {
  make({301, 200}, 0.5f);
  const int first = target();
  view->setSize({-10, 200});
  harness.frames(1);
  // A width of -10 allows no texture, so the old one goes, the camera is left with target 0 and
  // the created count stays at 1.
  EXPECT_FALSE(textures.exists(first));
  EXPECT_EQ(target(), 0);
  EXPECT_EQ(textures.created, 1);
}

}  // namespace
}  // namespace eb::test
