// Pedestrians of the authored game scene walk in front of the building's base, and a tap where
// one walks still reaches the estate behind it.
#include "engine/harness/TestHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// The position of child among parent's children, or childCount() when it is not one of them, which
// compares as behind every real child.
std::size_t indexIn(const GameObject& parent, const GameObject* child) {
  for (std::size_t i = 0; i < parent.childCount(); ++i)
    if (parent.child(i) == child) return i;
  return parent.childCount();
}

// Siblings are drawn in order, so a higher index under the canvas means drawn later and on top.
// The order is checked first; then real pedestrians are awaited and a ray is cast through each one
// found.
TEST(DrawInFront, PedestriansWalkInFrontOfTheBaseWithoutTakingTaps) {
  AssetFolders resources(EB_ASSETS_DIR);
  TestHarness harness(EB_ASSETS_DIR, registerGameComponents);
  harness.services().resources = &resources;
  harness.setFrameDelta(0.1f);
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
  harness.frames(1);
  GameObject* walkers = harness.find("/Canvas/Front/Walkers");
  ASSERT_NE(walkers, nullptr);
  GameObject& canvas = *harness.find("/Canvas");
  EXPECT_GT(indexIn(canvas, harness.find("/Canvas/Front")),
            indexIn(canvas, harness.find("/Canvas/BuildingView")))
      << "drawn after the building";

  harness.frames(2);  // laid out
  const Rect base = harness.find("/Canvas/BuildingView/ContentGame/Base")->worldRect();
  bool seen = false;
  // Up to 300 steps of 0.1 s give a pedestrian 30 s of game time to appear; the search ends with
  // the first step that has one fully on screen.
  for (int step = 0; step < 300 && !seen; ++step) {
    harness.frames(1);
    for (const char* end : {"XLeft", "XRight"}) {
      GameObject* marker = walkers->find("Track")->find(end);
      for (std::size_t i = 0; marker != nullptr && i < marker->childCount(); ++i) {
        GameObject* w = marker->child(i);
        if (!w->activeInHierarchy() || w->getComponent<Image>() == nullptr) continue;
        Rect r = w->worldRect();
        // A mirrored walker has a negative width. Turned round, x = 100 with w = -40 becomes x =
        // 60 with w = 40, as the edge checks and the middle below need.
        if (r.w < 0) {
          r.x += r.w;
          r.w = -r.w;
        }
        if (r.x < 0 || r.x + r.w > 720) continue;
        // Where it overlaps the base, its picture is drawn over the base's.
        EXPECT_LT(r.y, base.y + base.h);
        const Vec2 middle{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        GameObject* hit = harness.world().events().raycast(middle);
        // The hit may be an object deep inside a larger one, so its whole chain of parents is
        // searched for the walkers' container.
        for (GameObject* o = hit; o != nullptr; o = o->parent())
          EXPECT_NE(o, walkers) << "a walker took the hit";
        seen = true;
      }
    }
  }
  // Without this the test would pass when the loop had checked nobody.
  EXPECT_TRUE(seen) << "no pedestrian came by";
}

}  // namespace
}  // namespace eb
