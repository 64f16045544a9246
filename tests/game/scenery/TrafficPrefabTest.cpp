/*
 * Runs the shipped game scene and checks its traffic from outside: where the moving copies lie,
 * whether the special boat takes taps, and whether the templates' pictures can be found. The
 * fixture hands over the resource folder, loads the scene and runs one frame before a test body
 * starts. No test here steers the random draws, so the checks are limits on position and counts,
 * not exact spawn times.
 */
#include "engine/harness/TestHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/scenery/Cars.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/Customer.h"
#include "game/scenery/GifImage.h"
#include "game/scenery/SpecialBoat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace eb::test {
namespace {

// The game scene as the game shows it, traffic included.
std::string gameSceneWithTraffic() {
  // A file that cannot be opened gives an empty string here, not an error.
  std::ifstream in(std::string(EB_ASSETS_DIR) + "/scenes/game.scene.json");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TrafficPrefabTest : public ::testing::Test {
 protected:
  TrafficPrefabTest() : resources(EB_ASSETS_DIR), harness(EB_ASSETS_DIR, registerGameComponents) {
    harness.services().resources = &resources;
    // Frames of 0.1 s make a simulated second about ten frames, which keeps the ninety-second run
    // short.
    harness.setFrameDelta(0.1f);
  }
  void SetUp() override {
    ASSERT_TRUE(harness.loadText(gameSceneWithTraffic(), "game.scene.json")) << harness.error();
    harness.frames(1);
  }

  // Declared before the harness, so it is destroyed after it: the harness's services hold a
  // pointer to it.
  AssetFolders resources;
  TestHarness harness;
};

TEST_F(TrafficPrefabTest, EveryLaneSendsItsTrafficAlongItsStripOfTheGameScene) {
  struct Lane {
    const char* lane;
    const char* strip;  // where the copies must stay, bottom to top
    bool feet;          // only the bottom must lie in the strip (pedestrians stand on it)
  };
  const Lane lanes[] = {
      {"/Canvas/Traffic/Water", "/Canvas/Water", false},
      {"/Canvas/Traffic/Road", "/Canvas/Road", false},
      {"/Canvas/Front/Walkers", "/Canvas/Pavement", true},  // drawn in front of the building
      {"/Canvas/Traffic/High clouds", "/Canvas/Clouds", false},
      {"/Canvas/Traffic/Low clouds", "/Canvas/Clouds", false}};
  // Counts sightings, not distinct copies: a boat seen in five of the one-second samples adds
  // five.
  std::map<std::string, int> sent;
  std::map<std::string, std::vector<std::string>> names;
  for (int second = 0; second < 90; ++second) {
    ASSERT_TRUE(harness.advance(1.0));
    for (const Lane& l : lanes) {
      GameObject* lane = harness.find(l.lane);
      ASSERT_NE(lane, nullptr) << l.lane;
      const Rect strip = harness.find(l.strip)->worldRect();
      std::vector<GameObject*> copies;
      auto gather = [&](GameObject& parent) {
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
          GameObject* c = parent.child(i);
          // An object without an Image is no traffic, and a destroyed one may still be listed
          // under its parent.
          if (c->activeSelf() && !c->isDestroyed() && c->getComponent<Image>() != nullptr)
            copies.push_back(c);
        }
      };
      // Lanes come in two layouts: with a Track, the copies hang under its two end markers;
      // without one, they are direct children of the lane.
      if (GameObject* track = lane->find("Track")) {
        gather(*track->find("XLeft"));
        gather(*track->find("XRight"));
      } else {
        gather(*lane);
      }
      for (GameObject* c : copies) {
        const Rect r = c->worldRect();
        // A rectangle's height may be negative, so the edges are sorted first: y 100 with height
        // -40 gives bottom 60 and top 100.
        const float bottom = std::min(r.y, r.y + r.h);
        const float top = std::max(r.y, r.y + r.h);
        EXPECT_GE(bottom, strip.y) << c->path();
        // A walker's head may rise above the pavement, but its feet may not.
        EXPECT_LE(l.feet ? bottom : top, strip.y + strip.h) << c->path();
        ++sent[l.lane];
        names[l.lane].push_back(c->name());
      }
    }
  }
  // A lane that sent nothing would pass the limits above without being tested.
  for (const Lane& l : lanes) EXPECT_GT(sent[l.lane], 0) << l.lane;
  // The first boat of a new game is the special one.
  ASSERT_FALSE(names["/Canvas/Traffic/Water"].empty());
  // Names are stored in the order seen, so the front one comes from the first sample that had a
  // boat.
  EXPECT_EQ(names["/Canvas/Traffic/Water"].front(), "Special boat");
}

TEST_F(TrafficPrefabTest, TheSpecialBoatIsSeenAndTakesTapsAlongItsWholeCrossing) {
  GameObject* boatTemplate = harness.find("/Canvas/Traffic/Templates/Special boat");
  GameObject* start = harness.find("/Canvas/Traffic/Water/Track/XLeft");
  GameObject* end = harness.find("/Canvas/Traffic/Water/Track/XRight");
  ASSERT_TRUE(boatTemplate && start && end);
  // Placed under the left marker, so its anchored x counts from the start of the crossing.
  GameObject& boat = harness.world().instantiate(*boatTemplate, start);
  boat.setActive(true);
  const float from = start->worldPosition().x;
  const float to = end->worldPosition().x;
  // Along the crossing, points over the whole boat: what takes a tap there is the boat itself
  // for all but a thin strip (the shop's closed tab stands in front of its keel).
  for (int step = 0; step <= 40; ++step) {
    // Forty-one positions from marker to marker: step 10 is a quarter of the way, step 40 the far
    // end.
    boat.rect().anchoredPosition.x = (to - from) * static_cast<float>(step) / 40.0f;
    harness.frames(1);
    const Rect r = boat.worldRect();
    int points = 0;
    int taken = 0;
    // Nine by nine points at tenths of the width and height, 81 in all, none of them on the boat's
    // edge.
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) {
        const Vec2 p{r.x + r.w * static_cast<float>(i) / 10.0f, r.y + r.h * static_cast<float>(j) / 10.0f};
        if (p.x < 0.0f || p.x > 720.0f) continue;  // off screen
        ++points;
        // The hit may be a child of the boat, so the loop climbs the parents until it meets a
        // SpecialBoat or runs out.
        GameObject* hit = harness.world().events().raycast(p);
        // The lane's own special boat may sail over this one: a tap there is a boat's too.
        while (hit != nullptr && hit->getComponent<SpecialBoat>() == nullptr) hit = hit->parent();
        if (hit != nullptr) ++taken;
      }
    // Near the ends the boat can be wholly off screen, leaving no point to judge.
    if (points > 0) {
      // At least 80 percent, in whole numbers: of 81 points 65 are enough (650 against 648), 64
      // are not.
      EXPECT_GE(taken * 10, points * 8) << "at x " << r.x << ": " << taken << " of " << points;
    }
  }
}

TEST_F(TrafficPrefabTest, EveryTemplatePictureAndFrameFolderExists) {
  GameObject* templates = harness.find("/Canvas/Traffic/Templates");
  ASSERT_NE(templates, nullptr);
  ASSERT_GT(templates->childCount(), 0u);
  const std::filesystem::path assets(EB_ASSETS_DIR);
  for (std::size_t i = 0; i < templates->childCount(); ++i) {
    GameObject& t = *templates->child(i);
    const Image* image = t.getComponent<Image>();
    ASSERT_NE(image, nullptr) << t.name();
    EXPECT_TRUE(std::filesystem::is_regular_file(assets / image->sprite.path)) << t.name();
    // Checked both ways: the special boat must take taps, and other traffic must let them through
    // to what lies behind.
    EXPECT_EQ(image->raycastTarget, t.getComponent<SpecialBoat>() != nullptr)
        << t.name() << ": only the special boat takes taps";
    if (const GifImage* gif = t.getComponent<GifImage>()) {
      EXPECT_EQ(resources.loadAll(gif->gifPath).size(), 4u) << t.name();
    }
  }
}

}  // namespace
}  // namespace eb::test
