#include "engine/input/EventSystem.h"

#include "../ui/UiFixture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

using Log = std::vector<std::string>;

// Receives every kind of pointer event and writes "kind name" to a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  EB_COMPONENT(Recorder)

 public:
  Log* log = nullptr;
  bool logDrags = false;

  void onPointerDown(PointerEvent&) override { write("down"); }
  void onPointerUp(PointerEvent&) override { write("up"); }
  void onPointerClick(PointerEvent&) override { write("click"); }
  void onPointerEnter(PointerEvent&) override { write("enter"); }
  void onPointerExit(PointerEvent&) override { write("exit"); }
  void onBeginDrag(PointerEvent&) override { write("begin"); }
  void onDrag(PointerEvent&) override {
    if (logDrags) write("drag");
  }
  void onEndDrag(PointerEvent&) override { write("end"); }
  void onDrop(PointerEvent&) override { write("drop"); }

 private:
  void write(const char* kind) {
    if (log != nullptr) log->push_back(std::string(kind) + " " + gameObject().name());
  }
};

// Only clicks (like an estate's tap control): drags bubble past it.
class ClickOnly : public Component, public IPointerClickHandler {
  EB_COMPONENT(ClickOnly)

 public:
  Log* log = nullptr;
  void onPointerClick(PointerEvent&) override { log->push_back("click " + gameObject().name()); }
};

struct PointerScene : test::UiScene {
  Log log;
  GameObject& row = box("Row", {0, 0, 720, 200});

  GameObject& target(const std::string& name, Rect r, GameObject* parent = nullptr) {
    GameObject& o = box(name, r, parent != nullptr ? parent : &row);
    o.addComponent<Image>();
    o.addComponent<Recorder>().log = &log;
    return o;
  }
  // Press, move through the points (one frame each), release at the last one.
  void drag(std::vector<Vec2> points) {
    world.events().pointerDown(points.front());
    frame();
    for (std::size_t i = 1; i < points.size(); ++i) {
      world.events().pointerMove(points[i]);
      frame();
    }
    world.events().pointerUp(points.back());
    frame();
  }
};

TEST(EventSystem, PressDragReleaseAcrossThreeSlotsInOrder) {
  PointerScene s;
  s.target("A", {0, 0, 100, 100});
  s.target("B", {200, 0, 100, 100});
  s.target("C", {400, 0, 100, 100});
  s.drag({{50, 50}, {60, 50}, {250, 50}, {350, 50}, {450, 50}});
  EXPECT_EQ(s.log, (Log{"enter A", "down A", "begin A", "exit A", "enter B", "exit B", "enter C", "up A",
                        "drop C", "end A"}));
}

TEST(EventSystem, DragEventsCarryTheMovementToTheObjectPressed) {
  PointerScene s;
  GameObject& a = s.target("A", {0, 0, 100, 100});
  s.target("B", {200, 0, 100, 100});
  a.getComponent<Recorder>()->logDrags = true;
  s.drag({{50, 50}, {55, 50}, {70, 50}, {250, 50}});
  Log drags;
  for (auto& l : s.log)
    if (l.rfind("drag", 0) == 0) drags.push_back(l);
  // 5 units stay below the threshold; the next moves drag.
  EXPECT_EQ(drags, (Log{"drag A", "drag A"}));
}

TEST(EventSystem, ClickOnlyWithoutADragAndOverTheSameObject) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    bool clicks;
  };
  for (const Case& c : {Case{"tap", {{50, 50}}, true},
                        Case{"wobble below the threshold", {{50, 50}, {54, 53}, {50, 50}}, true},
                        Case{"drag away and back", {{50, 50}, {90, 50}, {50, 50}}, false},
                        Case{"released elsewhere", {{50, 50}, {250, 50}}, false}}) {
    SCOPED_TRACE(c.what);
    PointerScene s;
    s.target("A", {0, 0, 100, 100});
    s.target("B", {200, 0, 100, 100});
    s.drag(c.path);
    bool clicked = std::find(s.log.begin(), s.log.end(), "click A") != s.log.end();
    EXPECT_EQ(clicked, c.clicks);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "click B"), 0);
  }
}

TEST(EventSystem, EachKindBubblesToTheNearestReceiverOfThatKind) {
  // An estate inside a slot: its tap control takes clicks, the slot takes drags and drops.
  PointerScene s;
  GameObject& slot = s.target("Slot", {0, 0, 100, 100});
  GameObject& estate = s.box("Estate", {0, 0, 100, 100}, &slot);
  estate.addComponent<Image>();
  estate.addComponent<ClickOnly>().log = &s.log;

  s.drag({{50, 50}});
  EXPECT_EQ(s.log, (Log{"enter Slot", "down Slot", "up Slot", "click Estate"}));

  s.log.clear();
  s.drag({{50, 50}, {80, 50}, {60, 50}});
  EXPECT_EQ(s.log, (Log{"down Slot", "begin Slot", "up Slot", "drop Slot", "end Slot"}));
}

TEST(EventSystem, TopmostTargetWinsAndDoesNotFallThrough) {
  PointerScene s;
  s.target("Under", {0, 0, 300, 300});
  GameObject& over = s.box("Over", {0, 0, 100, 100}, &s.row);  // later sibling, no receiver
  auto& image = over.addComponent<Image>();
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_TRUE(s.log.empty());

  image.raycastTarget = false;  // now the pointer reaches what lies underneath
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_EQ(s.log, (Log{"enter Under", "down Under", "up Under", "click Under"}));
}

TEST(EventSystem, DisabledReceiversAndInactiveObjectsGetNothing) {
  PointerScene s;
  s.target("Under", {0, 0, 300, 300});
  GameObject& over = s.target("Over", {0, 0, 100, 100});
  over.getComponent<Recorder>()->setEnabled(false);
  // The press hits Over, whose only receiver is disabled: nothing is pressed or dragged, and
  // nothing falls through to Under, which only sees the pointer arrive.
  s.drag({{50, 50}, {80, 50}, {250, 50}});
  EXPECT_EQ(s.log, (Log{"enter Under"}));

  s.log.clear();
  over.setActive(false);  // an inactive object is not even hit
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_EQ(s.log, (Log{"down Under", "up Under", "click Under"}));
}

// Picks up the dragged item the way the slots of the building do: moves it to the top of the
// drawing order, makes it transparent to hits, and carries it with the pointer.
class Carrier : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  EB_COMPONENT(Carrier)

 public:
  GameObject* item = nullptr;
  bool transparent = true;
  void onBeginDrag(PointerEvent&) override {
    item->setParent(nullptr);
    item->getComponent<CanvasGroup>()->blocksRaycasts = !transparent;
  }
  void onDrag(PointerEvent& e) override { item->setWorldPosition(e.position); }
  void onEndDrag(PointerEvent&) override { item->getComponent<CanvasGroup>()->blocksRaycasts = true; }
};

TEST(EventSystem, ANonBlockingDraggedItemLetsTheSlotsUnderneathReceive) {
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent ? "transparent item" : "blocking item");
    PointerScene s;
    GameObject& a = s.target("A", {0, 0, 100, 100});
    s.target("B", {200, 0, 100, 100});
    s.target("C", {400, 0, 100, 100});
    GameObject& item = s.box("Item", {0, 0, 100, 100}, &a);
    item.rect().pivot = {0.5f, 0.5f};  // carried by its centre
    item.rect().anchoredPosition = {50, 50};
    item.addComponent<Image>();
    item.addComponent<CanvasGroup>();
    auto& carrier = a.addComponent<Carrier>();
    carrier.item = &item;
    carrier.transparent = transparent;

    s.drag({{50, 50}, {80, 50}, {250, 50}, {450, 50}});
    Log others;
    for (auto& l : s.log)
      if (l.find(" A") == std::string::npos) others.push_back(l);
    // A blocking item under the pointer hides the slots: they see nothing of the drag. Once
    // the drag ends the item blocks again, still under the pointer, so C is left.
    EXPECT_EQ(others, transparent ? (Log{"enter B", "exit B", "enter C", "drop C", "exit C"}) : Log{});
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "end A"), 1);
  }
}

TEST(EventSystem, ResetMidDragEndsTheDragWithoutADrop) {
  PointerScene s;
  s.target("A", {0, 0, 100, 100});
  s.target("B", {200, 0, 100, 100});
  s.world.events().pointerDown({50, 50});
  s.world.events().pointerMove({250, 50});
  s.frame();
  ASSERT_TRUE(s.world.events().isDragging());
  s.log.clear();
  s.world.events().reset();
  EXPECT_EQ(s.log, (Log{"up A", "end A"}));
  s.world.events().pointerUp({250, 50});  // the release that follows does nothing more
  s.frame();
  EXPECT_EQ(s.log, (Log{"up A", "end A"}));
}

TEST(EventSystem, ObjectDestroyedDuringAPressIsForgotten) {
  PointerScene s;
  GameObject& a = s.target("A", {0, 0, 100, 100});
  s.target("B", {200, 0, 100, 100});
  s.world.events().pointerDown({50, 50});
  s.world.events().pointerMove({250, 50});
  s.frame();
  s.world.destroy(a);
  s.frame();  // removed at the end of this frame
  s.log.clear();
  s.world.events().pointerMove({260, 50});
  s.world.events().pointerUp({260, 50});
  s.frame();
  EXPECT_EQ(s.log, (Log{"drop B"}));
  EXPECT_FALSE(s.world.events().isPointerDown());
}

TEST(EventSystem, DisabledSystemDropsInput) {
  PointerScene s;
  s.target("A", {0, 0, 100, 100});
  s.world.events().setEnabled(false);
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_TRUE(s.log.empty());
  s.world.events().setEnabled(true);
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_EQ(s.log.back(), "click A");
}

}  // namespace
}  // namespace eb
