/*
 * Plays picture animations on a simulated clock and checks which picture and opacity the image
 * shows over time. Each test has the fixture build an inactive object, changes its settings and
 * then activates it, because activation is what starts the frames. The clock moves 0.05 s per
 * frame and a picture lasts 0.1 s, so two frames pass per picture. Runs are recorded as a list of
 * changes, or sampled after a counted number of frames. The last tests cover the separate fade
 * that ends by destroying the object.
 */
#include "game/scenery/GifImage.h"

#include "engine/harness/TestHarness.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eb::test {
namespace {

class GifImageTest : public ::testing::Test {
 protected:
  GifImageTest() : resources(EB_ASSETS_DIR), harness(EB_ASSETS_DIR, registerGameComponents) {
    harness.services().resources = &resources;
    harness.setFrameDelta(0.05f);
  }

  // An inactive object with an image and an animation of frames f0, f1, ... (or of `folder`).
  GifImage& make(int frames, const std::string& folder = "") {
    // The members point to the newest object, so a test that calls this twice must destroy the
    // earlier object itself.
    object = &harness.world().createObject("Anim");
    object->setActive(false);
    image = &object->addComponent<Image>();
    gif = &object->addComponent<GifImage>();
    gif->gifPath = folder;
    gif->timeWait = 0.1f;
    for (int i = 0; i < frames; ++i) gif->lstSprite.push_back(Sprite{"f" + std::to_string(i)});
    return *gif;
  }

  // What the image showed, one entry per change of picture or alpha, over `seconds`.
  std::vector<std::pair<std::string, float>> play(double seconds) {
    std::vector<std::pair<std::string, float>> seen;
    const double end = harness.world().clock().now() + seconds;
    // Adds an entry only when something changed. An inactive object is noted as "hidden" whatever
    // picture it still holds, so hiding gives a single entry.
    auto note = [&] {
      std::pair<std::string, float> now{image->sprite.path, image->color.a};
      if (!object->activeSelf()) now = {"hidden", 0.0f};
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    };
    // Noted before any frame runs, to catch the picture that activation itself has set.
    note();
    while (harness.world().clock().now() < end) {
      harness.frames(1);
      note();
    }
    return seen;
  }
  // Drops the alpha, so a change of alpha alone would repeat the same path.
  std::vector<std::string> pictures(double seconds) {
    std::vector<std::string> out;
    for (auto& [path, alpha] : play(seconds)) out.push_back(path);
    return out;
  }

  // Declared before the harness, which keeps its address: members are destroyed in reverse order,
  // so the folders outlive their user.
  AssetFolders resources;
  TestHarness harness;
  GameObject* object = nullptr;
  Image* image = nullptr;
  GifImage* gif = nullptr;
};

TEST_F(GifImageTest, AFolderPlaysItsPicturesInSortedOrderAndLoops) {
  make(0, "pictures/traffic/walker-girl");
  object->setActive(true);
  const std::string d = "pictures/traffic/walker-girl/";
  // Changes come at 0.1 s, 0.2 s and so on. Ending at 0.75 s takes in the eighth picture at 0.7 s
  // and stays clear of the change at 0.8 s.
  EXPECT_EQ(pictures(0.75), (std::vector<std::string>{d + "walk-00.png", d + "walk-01.png", d + "walk-02.png",
                                                      d + "walk-03.png", d + "walk-00.png", d + "walk-01.png",
                                                      d + "walk-02.png", d + "walk-03.png"}));
}

TEST_F(GifImageTest, LoopingRestartsFromTheGivenFrame) {
  make(8).from = 3;
  object->setActive(true);
  // All eight frames play once, then only f3 to f7 repeat: 8 + 5 + 5 = 18 entries, the last one at
  // 1.7 s.
  EXPECT_EQ(pictures(1.75), (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f3",
                                                      "f4", "f5", "f6", "f7", "f3", "f4", "f5", "f6", "f7"}));
}

TEST_F(GifImageTest, ARestartPointOutsideTheListRestartsFromTheFirstFrame) {
  make(3).from = 7;
  object->setActive(true);
  EXPECT_EQ(pictures(0.55), (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2"}));
}

TEST_F(GifImageTest, WithoutLoopingTheLastFrameStays) {
  make(4).loop = false;
  object->setActive(true);
  EXPECT_EQ(pictures(2.0), (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
}

TEST_F(GifImageTest, AOneShotFadesOverItsLastTenFramesThenHides) {
  make(5).blurHide = true;
  image->color.a = 0.3f;  // left over from an earlier run: it starts opaque
  object->setActive(true);
  const auto seen = play(0.6);
  // From the second frame on, alpha is the number of frames left, this one included, over ten: f1
  // of five has 4 left and gets 0.4. The first frame stays opaque, where the same rule would give
  // 0.5.
  const std::vector<std::pair<std::string, float>> expected = {{"f0", 1.0f}, {"f1", 0.4f}, {"f2", 0.3f},
                                                               {"f3", 0.2f}, {"f4", 0.1f}, {"hidden", 0.0f}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    EXPECT_NEAR(seen[i].second, expected[i].second, 1e-6f) << i;
  }

  object->setActive(true);  // reused: opaque again, from the first frame
  EXPECT_EQ(image->sprite.path, "f0");
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(GifImageTest, MissingFramesAreSkippedWithoutWaiting) {
  make(0);
  gif->lstSprite = {Sprite{"a"}, Sprite{}, Sprite{}, Sprite{"b"}};
  object->setActive(true);
  harness.frames(1);
  EXPECT_EQ(image->sprite.path, "a");
  // If each empty frame took its 0.1 s as well, "b" would come only at 0.3 s.
  harness.frames(2);  // 0.1 s later
  EXPECT_EQ(image->sprite.path, "b");
  harness.frames(2);
  EXPECT_EQ(image->sprite.path, "a");
}

// With no picture to wait on, a loop that skips empty frames would never yield, and the test would
// hang rather than fail.
TEST_F(GifImageTest, ListsWithNothingToShowLeaveThePictureAndDoNotSpin) {
  for (std::vector<Sprite> frames : {std::vector<Sprite>{}, std::vector<Sprite>{Sprite{}, Sprite{}}}) {
    make(0);
    image->sprite = Sprite{"kept"};
    gif->lstSprite = frames;
    object->setActive(true);
    harness.frames(10);
    EXPECT_EQ(image->sprite.path, "kept");
    harness.world().destroy(*object);
  }
}

TEST_F(GifImageTest, AMissingFolderEmptiesTheListAndShowsNothingNew) {
  // The folder takes precedence: the three frames listed by make are discarded even though nothing
  // replaces them.
  make(3, "pictures/no-such-folder");
  image->sprite = Sprite{"kept"};
  object->setActive(true);
  harness.frames(10);
  EXPECT_TRUE(gif->lstSprite.empty());
  EXPECT_EQ(image->sprite.path, "kept");
}

TEST_F(GifImageTest, DisablingStopsTheFramesAndEnablingStartsOver) {
  make(6);
  object->setActive(true);
  harness.frames(7);  // 0.35 s: frame 3
  EXPECT_EQ(image->sprite.path, "f3");
  object->setActive(false);
  harness.frames(10);
  EXPECT_EQ(image->sprite.path, "f3");
  object->setActive(true);
  // No frame has run since activation, so the first picture must be set by enabling itself.
  EXPECT_EQ(image->sprite.path, "f0");
}

TEST_F(GifImageTest, TheFadeOutDestroysItsObjectAfterTenStepsOfATenthOfASecond) {
  make(4);
  object->setActive(true);
  gif->Blur();
  // The first step is taken inside the call; the others follow every 0.1 s. Five more by 0.5 s
  // leave 0.4, the tenth at 0.9 s reaches zero, and the object goes one wait later, at 1.0 s.
  EXPECT_NEAR(image->color.a, 0.9f, 1e-6f);
  GameObject* watched = object;
  harness.frames(10);  // 0.5 s
  EXPECT_NEAR(image->color.a, 0.4f, 1e-5f);
  harness.frames(9);  // 0.95 s
  ASSERT_TRUE(harness.world().isAlive(watched));
  EXPECT_FALSE(watched->isDestroyed());
  harness.frames(2);  // 1.05 s
  // The pointer may be dangling by now, so it is only handed to the world for lookup and not
  // followed.
  EXPECT_FALSE(harness.world().isAlive(watched));
}

TEST_F(GifImageTest, AHiddenAnimationAskedToFadeIsRemovedAtOnce) {
  make(2);
  gif->Blur();  // its object is inactive: no routine can run the fade
  GameObject* watched = object;
  harness.frames(1);
  EXPECT_FALSE(harness.world().isAlive(watched));
}

}  // namespace
}  // namespace eb::test
