/*
 * Drives a scroll view with simulated drags, wheel turns and taps, and checks where its content
 * ends up and which buttons are clicked. Input goes to the world's event system, and a stepped
 * frame follows before results are read. Positions are judged by the top edge of the content, with
 * y pointing up. With the default height of 1000 in a viewport of 400, that edge runs from 400
 * (normalized position 1) to 1000 (normalized position 0).
 */
#include "engine/ui/ScrollView.h"

#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

// A 300 x 400 viewport at the canvas origin; its content hangs from the viewport's top.
struct ScrollScene : test::UiScene {
  // The order of these members matters: content is created as a child of view, and scroll is added
  // to view, so view has to be initialised first.
  GameObject& view = box("View", {0, 0, 300, 400});
  GameObject& content = world.createObject("Content", &view);
  ScrollView& scroll = view.addComponent<ScrollView>();
  int rowClicks = 0;

  explicit ScrollScene(float contentHeight = 1000) {
    view.addComponent<Image>();
    RectTransform& t = content.rect();
    // Both anchors coincide, so sizeDelta is the full size, and the content hangs by its top left
    // corner from that of the viewport.
    t.anchorMin = t.anchorMax = {0.0f, 1.0f};
    t.pivot = {0.0f, 1.0f};
    t.anchoredPosition = {0.0f, 0.0f};
    t.sizeDelta = {300.0f, contentHeight};
    scroll.content = &content;
    // Without inertia the content rests where the drag left it, so tests can compare exact
    // positions. Those about gliding turn it on again.
    scroll.inertia = false;
  }
  float top() const { return content.worldRect().y + content.worldRect().h; }
  // A button row at the bottom of the content (below the viewport until scrolled).
  void addBottomRow() {
    GameObject& row = box("Row", {0, 0, 300, 100}, &content);
    row.addComponent<Image>();
    row.addComponent<Button>().onClick.setListener([this] { ++rowClicks; });
  }
  // Presses, moves halfway, then makes the last move and the release before one shared frame. It
  // steps three frames in all.
  void drag(Vec2 from, Vec2 to) {
    world.events().pointerDown(from);
    frame();
    world.events().pointerMove({from.x, (from.y + to.y) / 2});
    frame();
    world.events().pointerMove(to);
    world.events().pointerUp(to);
    frame();
  }
};

TEST(ScrollView, DragMovesTheContentWithThePointerWithinItsEnds) {
  struct Case {
    const char* what;
    float dy;
    float top;
    float normalized;
  };
  // The travel is 1000 - 400 = 600, so dragging up by 100 gives a top of 500 and 1 - 100/600. The
  // other two drags overshoot and must stop at 1000 and 400.
  for (const Case& c : {Case{"up a little", 100, 500, 1 - 100 / 600.0f}, Case{"far up", 2000, 1000, 0},
                        Case{"down from the top", -300, 400, 1}}) {
    SCOPED_TRACE(c.what);
    ScrollScene s;
    s.drag({150, 100}, {150, 100 + c.dy});
    EXPECT_FLOAT_EQ(s.top(), c.top);
    EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), c.normalized, 1e-5);
  }
}

TEST(ScrollView, WheelScrollsOnlyTheViewUnderThePointer) {
  ScrollScene s;
  // A positive amount raises the content towards its lower end; a negative one brings it back to
  // the top.
  s.world.events().wheel({150, 200}, 2);
  s.frame();
  EXPECT_FLOAT_EQ(s.top(), 400 + 2 * s.scroll.scrollSensitivity);
  s.world.events().wheel({500, 200}, 2);     // outside
  s.world.events().wheel({150, 200}, -100);  // far past the top
  s.frame();
  EXPECT_FLOAT_EQ(s.top(), 400);
}

TEST(ScrollView, ShortContentStaysWhereItsPivotPlacesIt) {
  struct Case {
    float pivotY;
    float top;
  };
  // Content of 200 leaves 200 of the viewport spare, and pivot.y shares that out: 1 puts it at the
  // top (400), 0 at the bottom (200), 0.5 in the middle (300).
  for (const Case& c : {Case{1.0f, 400}, Case{0.0f, 200}, Case{0.5f, 300}}) {
    SCOPED_TRACE(c.pivotY);
    ScrollScene s(200);
    s.content.rect().pivot.y = c.pivotY;
    s.content.rect().anchoredPosition.y = -123;  // anywhere to start with
    s.drag({150, 100}, {150, 300});
    EXPECT_FLOAT_EQ(s.top(), c.top);
    s.scroll.setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(s.top(), c.top);
  }
}

TEST(ScrollView, ContentOutsideTheViewportIsNotHit) {
  ScrollScene s;
  s.addBottomRow();  // the content spans y -600..400; the row sits at -600..-500
  s.world.events().tap({150, -550});
  s.frame();
  EXPECT_EQ(s.rowClicks, 0);

  // The same button now takes a tap, which shows that the first one missed because of the viewport
  // and not for want of a listener.
  s.scroll.setVerticalNormalizedPosition(0);  // row now at 0..100
  s.world.events().tap({150, 50});
  s.frame();
  EXPECT_EQ(s.rowClicks, 1);
}

TEST(ScrollView, DragThatStartsOnAButtonScrollsAndDoesNotClick) {
  ScrollScene s;
  s.addBottomRow();
  s.scroll.setVerticalNormalizedPosition(0);
  // The row follows the pointer down from 0..100 to -50..50, so the release at y 0 still lies
  // within its rectangle. The click has to be dropped because of the drag, not because the pointer
  // left the button.
  s.drag({150, 50}, {150, 0});
  EXPECT_EQ(s.rowClicks, 0);
  EXPECT_FLOAT_EQ(s.top(), 950);
}

TEST(ScrollView, InertiaCarriesOnAfterAFlickAndStopsInsideTheEnds) {
  ScrollScene s;
  s.scroll.inertia = true;
  s.drag({150, 100}, {150, 160});
  const float released = s.top();
  s.frame();
  EXPECT_GT(s.top(), released);
  // 600 frames are 10 seconds, after which the speed must be truly zero and not just small: the
  // next frame may not move the content.
  for (int i = 0; i < 600; ++i) s.frame();
  EXPECT_FLOAT_EQ(s.scroll.velocity().y, 0);
  EXPECT_LE(s.top(), 1000);
  const float settled = s.top();
  s.frame();
  EXPECT_FLOAT_EQ(s.top(), settled);
}

TEST(ScrollView, APressStopsTheGlideAndItsTapReachesTheRowUnderIt) {
  // Ten rows of 100 fill the content, each with its own count of clicks.
  ScrollScene s;
  s.scroll.inertia = true;
  std::vector<int> clicks(10, 0);
  for (int i = 0; i < 10; ++i) {
    GameObject& row = s.box("Row" + std::to_string(i), {0, 900.0f - 100.0f * i, 300, 100}, &s.content);
    row.addComponent<Image>();
    row.addComponent<Button>().onClick.setListener([&clicks, i] { ++clicks[i]; });
  }
  s.drag({150, 100}, {150, 200});  // a flick up: the list glides on
  s.frame();
  // Makes sure the list is really gliding; otherwise the checks that the press stops it would
  // prove nothing.
  ASSERT_GT(s.scroll.velocity().y, 100.0f);

  // A finger comes down and stays a few frames before it lifts, as a tap does.
  s.world.events().pointerDown({150, 250});
  s.frame();
  // Read after the frame that handles the press, so only movement after that frame counts as
  // gliding on.
  const float pressedAt = s.top();
  for (int i = 0; i < 6; ++i) s.frame();
  EXPECT_FLOAT_EQ(s.top(), pressedAt) << "the press stopped the glide";
  EXPECT_FLOAT_EQ(s.scroll.velocity().y, 0);
  s.world.events().pointerUp({150, 250});
  s.frame();
  // Which row lies under the finger depends on how far the glide went, so the clicks are summed
  // over all rows.
  int total = 0;
  for (int c : clicks) total += c;
  EXPECT_EQ(total, 1) << "the tap is taken";
}

}  // namespace
}  // namespace eb
