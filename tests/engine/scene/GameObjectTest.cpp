/*
 * Checks how anchors, pivots, offsets, sizes and scales become world rectangles, and how the
 * object tree answers when objects are reparented, reordered or looked up. The expected numbers
 * rest on a 720 x 1280 canvas with its origin at the bottom left, so y grows upward. Placement
 * gives each test a fresh world. Nested adds a parent that is scaled by 2 and pivoted on its
 * corner, so that confusing anchor, pivot and world space changes the results.
 */
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb::test {
namespace {

class Placement : public ::testing::Test, public WorldFixture {};

// Compares within 1e-3 because the rectangles come out of float arithmetic through anchors and
// scales, where exact equality would be brittle.
void expectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.w, want.w, 1e-3f);
  EXPECT_NEAR(r.h, want.h, 1e-3f);
}

void expectPoint(Vec2 p, Vec2 want) {
  EXPECT_NEAR(p.x, want.x, 1e-3f);
  EXPECT_NEAR(p.y, want.y, 1e-3f);
}

struct RootCase {
  const char* what;
  RectTransform rect;
  Rect want;
};

// The meaning of sizeDelta depends on the anchors. On an axis where aMin equals aMax it is the
// size itself; where they differ it is added to the stretched span, so -40 across the 720 canvas
// gives 680.
RectTransform rt(Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 sizeDelta, Vec2 scale = {1, 1}) {
  RectTransform r;
  r.anchorMin = aMin;
  r.anchorMax = aMax;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = sizeDelta;
  r.localScale = scale;
  return r;
}

// A rectangle is placed by its pivot: for the top-right case the pivot lands at (720 - 10, 1280 -
// 20) = (710, 1260), and taking off the whole 50 x 60 gives (660, 1200). The mirrored case keeps a
// positive width, covering 260 to 360, left of its pivot.
TEST_F(Placement, RootRectanglesOnTheCanvas) {
  const RootCase cases[] = {
      {"centred default", RectTransform{}, {310, 590, 100, 100}},
      {"stretched over the canvas", rt({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {0, 0, 720, 1280}},
      {"bottom-left corner", rt({0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}), {10, 20, 50, 60}},
      {"top-right corner", rt({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}), {660, 1200, 50, 60}},
      {"stretched across with margins",
       rt({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 100}),
       {20, 590, 680, 100}},
      {"scaled about the pivot",
       rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 0.5f}),
       {260, 615, 200, 50}},
      {"mirrored grows the other way",
       rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 100}, {-1, 1}),
       {260, 590, 100, 100}},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = world.createObject(c.what);
    o.rect() = c.rect;
    expectRect(o.worldRect(), c.want);
  }
}

// The parent is a member initialiser, which works because the base fixture, and with it the world,
// is constructed first.
class Nested : public Placement {
 protected:
  // Parent: bottom-left anchored at (100, 200), 400 x 300, scaled 2: covers (100, 200, 800, 600).
  GameObject& parent = make();
  GameObject& make() {
    GameObject& p = world.createObject("P");
    p.rect() = rt({0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300}, {2, 2});
    return p;
  }
};

TEST_F(Nested, ChildrenFollowTheParentsAnchorsPivotAndScale) {
  expectRect(parent.worldRect(), {100, 200, 800, 600});

  // The parent's top-right anchor is (400, 300) in its own units; the offset makes it (390, 290),
  // and scale 2 from (100, 200) puts the pivot at (880, 780).
  GameObject& corner = world.createObject("Corner", &parent);
  corner.rect() = rt({1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
  expectRect(corner.worldRect(), {860, 760, 40, 40});
  expectPoint(corner.worldPosition(), {880, 780});
  expectPoint(corner.lossyScale(), {2, 2});

  GameObject& fill = world.createObject("Fill", &parent);
  fill.rect() = rt({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  expectPoint(fill.size(), {380, 280});
  expectRect(fill.worldRect(), {120, 220, 760, 560});

  // Scales multiply down the tree: (0.5, 1) under the parent's 2 gives (1, 2), so a 10 x 10 object
  // covers 10 x 20.
  GameObject& grandchild = world.createObject("G", &fill);
  grandchild.rect() = rt({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0.5f, 1});
  expectRect(grandchild.worldRect(), {120, 220, 10, 20});
}

TEST_F(Nested, WorldPositionRoundTripsAndLocalPositionIsPivotRelative) {
  GameObject& c = world.createObject("C", &parent);
  c.setWorldPosition({300, 500});
  expectPoint(c.worldPosition(), {300, 500});
  // Parent pivot (0,0) at (100,200), scale 2: local = (100, 150) from the parent's pivot.
  expectPoint(c.localPosition(), {100, 150});

  // With default rectangles the anchor point and the parent's pivot coincide at the centre, so
  // local and anchored position are the same numbers here, unlike under the corner-pivoted parent.
  GameObject& plain = world.createObject("Plain");
  GameObject& kid = world.createObject("Kid", &plain);
  kid.rect().anchoredPosition = {7, -3};
  expectPoint(kid.localPosition(), {7, -3});
  kid.setLocalPosition({1, 2});
  expectPoint(kid.rect().anchoredPosition, {1, 2});

  kid.setSize({30, 40});
  expectPoint(kid.size(), {30, 40});
}

TEST_F(Nested, ReparentKeepingOrNotKeepingTheWorldPosition) {
  GameObject& kept = world.createObject("Kept");
  // Keeping the world position also keeps the world size, so the local scale has to become 1 / 2 =
  // 0.5.
  kept.setParent(&parent, true);
  EXPECT_EQ(kept.parent(), &parent);
  expectPoint(kept.worldPosition(), {360, 640});
  expectRect(kept.worldRect(), {310, 590, 100, 100});
  expectPoint(kept.rect().localScale, {0.5f, 0.5f});

  // Without keeping, the local values stay and the object jumps: centred in the parent at (500,
  // 500), its 100 units doubled to 200.
  GameObject& local = world.createObject("Local");
  local.setParent(&parent, false);
  EXPECT_EQ(local.rect().anchoredPosition, (Vec2{0, 0}));
  expectRect(local.worldRect(), {400, 400, 200, 200});

  kept.setParent(nullptr, true);
  EXPECT_EQ(kept.parent(), nullptr);
  expectRect(kept.worldRect(), {310, 590, 100, 100});
  EXPECT_EQ(world.roots().back().get(), &kept);
}

TEST_F(Nested, ReparentRefusesCyclesAndKeepsOrderForTheSameParent) {
  GameObject& a = world.createObject("A", &parent);
  GameObject& b = world.createObject("B", &parent);
  GameObject& deep = world.createObject("Deep", &a);
  // Both calls would close a loop in the tree, under a descendant and under itself. They are
  // ignored and the parent stays a root.
  parent.setParent(&deep);
  parent.setParent(&parent);
  EXPECT_EQ(parent.parent(), nullptr);
  // Setting the parent an object already has must not move it behind its siblings.
  a.setParent(&parent);
  EXPECT_EQ(a.siblingIndex(), 0u);
  EXPECT_EQ(b.siblingIndex(), 1u);
  EXPECT_TRUE(deep.isChildOf(parent));
  EXPECT_FALSE(parent.isChildOf(parent));
}

TEST_F(Placement, ReparentUnderAnInactiveParentDisablesAndBack) {
  std::vector<std::string>& j = journal;
  GameObject& hidden = world.createObject("Hidden");
  hidden.setActive(false);
  GameObject& o = world.createObject("O");
  o.addComponent<Recording>(j, "o");
  o.setParent(&hidden, false);
  EXPECT_FALSE(o.activeInHierarchy());
  o.setParent(nullptr, false);
  EXPECT_TRUE(o.activeInHierarchy());
  EXPECT_EQ(j, (std::vector<std::string>{"o.create", "o.enable", "o.disable", "o.enable"}));
}

TEST_F(Placement, FindingChildrenByNameIndexAndPath) {
  GameObject& canvas = world.createObject("Canvas");
  GameObject& floor = world.createObject("Floor 0", &canvas);
  GameObject& houses = world.createObject("Houses", &floor);
  std::vector<GameObject*> slots;
  for (int i = 0; i < 4; ++i) slots.push_back(&world.createObject("Slot", &houses));

  EXPECT_EQ(houses.child(2), slots[2]);
  EXPECT_EQ(houses.child(4), nullptr);
  EXPECT_EQ(houses.find("Slot"), slots[0]) << "first match";
  EXPECT_EQ(houses.find("slot"), nullptr);
  EXPECT_EQ(canvas.findPath("Floor 0/Houses"), &houses);
  EXPECT_EQ(canvas.findPath("Floor 0/Nope"), nullptr);
  EXPECT_EQ(world.findPath("/Canvas/Floor 0/Houses/Slot"), slots[0]);
  EXPECT_EQ(world.findPath("/Canvas"), &canvas);
  EXPECT_EQ(world.findPath("/Elsewhere"), nullptr);
  EXPECT_EQ(world.findPath(""), nullptr);
  EXPECT_EQ(houses.path(), "/Canvas/Floor 0/Houses");

  // Moving the last slot to the front shifts the others up by one; an index past the end, such as
  // 99, is clamped to the last place.
  slots[3]->setSiblingIndex(0);
  EXPECT_EQ(houses.child(0), slots[3]);
  EXPECT_EQ(slots[0]->siblingIndex(), 1u);
  slots[3]->setSiblingIndex(99);
  EXPECT_EQ(houses.child(3), slots[3]);
}

}  // namespace
}  // namespace eb::test
