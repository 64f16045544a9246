/*
 * Drives pointer presses, moves and releases over a small building of two floors with four slots
 * each, and checks where the estates end up. Each drag is judged three ways: the parent of the
 * estate's object, the Position in its saved record, and the static drag state of DragHandle,
 * which has to be empty again after the release. Move mode has to be switched on before a drag can
 * move an estate, while construct mode lets a tap on a free slot place a new one.
 */
#include "game/estates/DragHandle.h"

#include "engine/ui/CanvasGroup.h"
#include "game/support/ShopScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace eb::test {
namespace {

// Stands in for the building's scroll view: what drags the slots let through.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  // The three handlers only count, so a test can tell a drag that was passed on from one that the
  // slots kept.
  EB_COMPONENT(DragProbe)
 public:
  int begins = 0;
  int drags = 0;
  int ends = 0;
  void onBeginDrag(PointerEvent&) override { ++begins; }
  void onDrag(PointerEvent&) override { ++drags; }
  void onEndDrag(PointerEvent&) override { ++ends; }
};

// A at (0, 0), B at (0, 1) still being built; every other slot is empty.
const std::string kTwoEstates =
    "[" +
    estateType(
        "Kiosk", 0, 0, 0.0f, 5.0f, 50,
        R"([{"CurrentLevel":5,"Position":{"x":0,"y":0}},{"CurrentLevel":-1,"Position":{"x":0,"y":1}}])") +
    "," + estateType("Bakery", 0, 0, 0.0f, 10.0f, 300) + "]";

// The tests follow a and b by object, not by slot, so the same pointers still name the estates
// after a move or swap.
class DragHandleTest : public ShopTest {
 protected:
  void SetUp() override {
    // The scene has to be started first, since the slots and the estates in them are looked up in
    // it.
    start(kTwoEstates);
    a = slot(0, 0)->child(0);
    b = slot(0, 1)->child(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
  }

  // Records keep their index when estates move: 0 is A and 1 is B throughout, and only Position
  // changes, with x as the row and y as the column.
  std::vector<BuidingData>& kiosks() { return houses().buidings[0].buidingDatas; }
  // Between two neighbouring slots of a floor, where no slot is hit.
  Vec2 gapAfter(int row, int column) {
    // The column needs a right-hand neighbour, so 2 is the highest that works in a row of four.
    return Vec2{(centre(row, column).x + centre(row, column + 1).x) * 0.5f, centre(row, column).y};
  }
  // Needs at least one point. The pointer is already at the last point when it is released there,
  // so that point decides what lies under it at the drop.
  void dragAlong(const std::vector<Vec2>& points) {
    press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) moveTo(points[i]);
    release(points.back());
  }
  // The estate stands in the slot, filling it, and lets the pointer hit it again.
  void expectIn(GameObject* estate, int row, int column) {
    EXPECT_EQ(estate->parent(), slot(row, column)) << estate->path();
    // Zero offset and zero size delta show that the layout used during the drag was undone.
    EXPECT_EQ(estate->rect().anchoredPosition, Vec2{});
    EXPECT_EQ(estate->rect().sizeDelta, Vec2{});
    EXPECT_TRUE(estate->getComponent<CanvasGroup>()->blocksRaycasts);
  }
  // These are static and outlive a single drag, so a leftover value would leak into the next one.
  void expectDragCleared() {
    EXPECT_FALSE(DragHandle::itemDragged);
    EXPECT_FALSE(DragHandle::itemAtEndParent);
    EXPECT_FALSE(DragHandle::startParent);
    EXPECT_FALSE(DragHandle::endParent);
  }
  std::string saved() { return store().getString("buildingDatas"); }

  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(DragHandleTest, DroppingOnAnOccupiedSlotSwapsTheEstates) {
  moveMode(true);
  press(centre(0, 0));
  moveTo(gapAfter(0, 0));
  // While dragged, the estate follows the finger above the floors at its slot's size.
  EXPECT_EQ(DragHandle::itemDragged, a->handle());
  EXPECT_EQ(a->parent(), harness.find("/Canvas"));
  EXPECT_EQ(a->worldPosition(), gapAfter(0, 0));
  EXPECT_EQ(a->size(), (Vec2{150.0f, 160.0f}));
  // With its raycasts off, the dragged estate doesn't hide the slot beneath it from the pointer.
  EXPECT_FALSE(a->getComponent<CanvasGroup>()->blocksRaycasts);
  moveTo(centre(0, 1));
  // The target slot and its occupant are both known while hovering, before the release that
  // carries out the swap.
  EXPECT_EQ(DragHandle::endParent, slot(0, 1)->handle());
  EXPECT_EQ(DragHandle::itemAtEndParent, b->handle());
  release(centre(0, 1));

  expectIn(a, 0, 1);
  expectIn(b, 0, 0);
  EXPECT_EQ(kiosks()[0].Position, (Vec2{0.0f, 1.0f}));
  EXPECT_EQ(kiosks()[1].Position, (Vec2{0.0f, 0.0f}));
  EXPECT_NE(saved().find(R"({"CurrentLevel":5,"Position":{"x":0.0,"y":1.0}})"), std::string::npos) << saved();
  EXPECT_NE(saved().find(R"({"CurrentLevel":-1,"Position":{"x":0.0,"y":0.0}})"), std::string::npos)
      << saved();
  expectDragCleared();
}

TEST_F(DragHandleTest, LeavingAnOccupiedSlotAndLettingGoElsewhereReturnsTheEstate) {
  moveMode(true);
  // Passing over B's slot makes it the target, but leaving it drops that target again, so the
  // release in the gap sends A home.
  dragAlong({centre(0, 0), centre(0, 1), gapAfter(0, 1)});
  expectIn(a, 0, 0);
  expectIn(b, 0, 1);
  EXPECT_EQ(kiosks()[0].Position, (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(kiosks()[1].Position, (Vec2{0.0f, 1.0f}));
  expectDragCleared();
}

TEST_F(DragHandleTest, AnEmptySlotStaysTheTargetAfterThePointerLeavesIt) {
  // B is under construction: it moves like any other and its countdown goes on.
  moveMode(true);
  const double started = now();
  // The release is in the same kind of gap as for an occupied slot, yet here B lands in (1, 2),
  // because an empty slot is kept as the target.
  dragAlong({centre(0, 1), centre(1, 2), gapAfter(1, 2)});
  expectIn(b, 1, 2);
  EXPECT_EQ(slot(0, 1)->childCount(), 0u);
  EXPECT_EQ(kiosks()[1].Position, (Vec2{1.0f, 2.0f}));
  EXPECT_NE(saved().find(R"({"CurrentLevel":-1,"Position":{"x":1.0,"y":2.0}})"), std::string::npos)
      << saved();
  // The time is counted from before the drag, so the move itself is part of the 5.5.
  runUntil(started + 5.5);
  EXPECT_EQ(kiosks()[1].CurrentLevel, 1) << "construction finished in the new slot";
  EXPECT_EQ(houseAt(1, 2)->gameObject().parent(), slot(1, 2));
  expectDragCleared();
}

TEST_F(DragHandleTest, DroppingBackOnTheStartSlotChangesNothing) {
  moveMode(true);
  dragAlong({centre(0, 0), gapAfter(0, 0), centre(0, 0)});
  expectIn(a, 0, 0);
  expectIn(b, 0, 1);
  EXPECT_EQ(kiosks()[0].Position, (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(kiosks()[1].Position, (Vec2{0.0f, 1.0f}));
  expectDragCleared();
}

TEST_F(DragHandleTest, WithoutMoveModeADragMovesNoEstate) {
  dragAlong({centre(0, 0), centre(0, 1)});
  expectIn(a, 0, 0);
  expectIn(b, 0, 1);
  EXPECT_EQ(kiosks()[0].Position, (Vec2{0.0f, 0.0f}));
  expectDragCleared();
}

TEST_F(DragHandleTest, ADragFromAnEmptySlotScrollsTheBuildingInstead) {
  auto& probe = harness.find("/Canvas/Building")->addComponent<DragProbe>();
  moveMode(true);
  dragAlong({centre(1, 0), centre(1, 1)});
  EXPECT_EQ(probe.begins, 1);
  EXPECT_GT(probe.drags, 0);
  EXPECT_EQ(probe.ends, 1);
  expectIn(a, 0, 0);
  expectIn(b, 0, 1);
  expectDragCleared();

  dragAlong({centre(0, 0), centre(1, 3)});
  // The count is still 1 from the first drag, so the second one never reached the probe.
  EXPECT_EQ(probe.begins, 1) << "an estate drag is the slots' own";
  expectIn(a, 1, 3);
}

TEST_F(DragHandleTest, ConstructModeMarksOnlyEmptySlotsAndPlacesOnATap) {
  houses().EnableContruct(true, 1);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      // False for (0, 0) and (0, 1), where A and B stand, and true for the other six slots.
      const bool empty = !(r == 0 && c < 2);
      EXPECT_EQ(handle(r, c).receivesPointer(), empty) << r << "," << c;
      EXPECT_EQ(slot(r, c)->getComponent<Image>()->color, (Color{0.0f, 0.0f, 0.0f, empty ? 1.0f : 0.0f}))
          << r << "," << c;
    }

  // A tap on an estate reaches the estate, not its slot; the slot itself ignores one too.
  tapAt(centre(0, 0));
  PointerEvent e;
  // Calling the handler directly skips the hit test, so this checks that the slot itself refuses a
  // tap while occupied.
  handle(0, 1).OnPointerClick(e);
  EXPECT_TRUE(houses().buidings[1].buidingDatas.empty());
  EXPECT_EQ(houses().houseToBuidingIndex, 1);

  tapAt(centre(1, 1));
  ASSERT_EQ(houses().buidings[1].buidingDatas.size(), 1u);
  // A placed estate starts at level -1, the same value B has while it is being built.
  EXPECT_EQ(houses().buidings[1].buidingDatas[0].CurrentLevel, -1);
  EXPECT_EQ(houses().buidings[1].buidingDatas[0].Position, (Vec2{1.0f, 1.0f}));
  ASSERT_NE(houseAt(1, 1), nullptr);
  EXPECT_EQ(houseAt(1, 1)->HomeIndex(), 1);
  EXPECT_EQ(houses().houseToBuidingIndex, -1);
  // Placing one estate ends the mode for the whole building: the five slots still empty also lose
  // their mark and stop taking the pointer.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_FALSE(handle(r, c).receivesPointer()) << r << "," << c;
      EXPECT_EQ(slot(r, c)->getComponent<Image>()->color.a, 0.0f) << r << "," << c;
    }
  EXPECT_EQ(label(1), "Accelerate");

  // Slot (1, 2) is still empty, so it is the cleared build index, not an occupant, that makes this
  // tap do nothing.
  tapAt(centre(1, 2));
  EXPECT_EQ(houses().buidings[1].buidingDatas.size(), 1u) << "one placement per build";
}

TEST_F(DragHandleTest, ATapInMoveModeWithNoBuildPendingPlacesNothing) {
  // Move mode is on but no build was chosen, so the tap on a free slot must add neither an object
  // nor a record.
  moveMode(true);
  tapAt(centre(1, 0));
  EXPECT_EQ(slot(1, 0)->childCount(), 0u);
  EXPECT_EQ(kiosks().size(), 2u);
  EXPECT_TRUE(houses().buidings[1].buidingDatas.empty());
}

}  // namespace
}  // namespace eb::test
