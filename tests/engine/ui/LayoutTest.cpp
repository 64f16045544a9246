/*
 * Tests a vertical list whose layout group places the children and whose fitter sets the list's
 * height from them. Tests add items, run a frame and then compare world rectangles, since the
 * layout is worked out during the frame and not when an item is added. World y grows upwards, so
 * the stack starts at the root's top edge, 1280, and each further item has a lower y.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace eb {
namespace {

// A list anchored at the top of a 720 x 1280 root, as scrolling content is.
struct ListScene : test::UiScene {
  // Members are built in this order, and each line uses the ones before it, so the order has to
  // stay.
  GameObject& root = box("Root", {0, 0, 720, 1280});
  GameObject& list = world.createObject("List", &root);
  VerticalLayoutGroup& layout = list.addComponent<VerticalLayoutGroup>();
  ContentSizeFitter& fitter = list.addComponent<ContentSizeFitter>();

  ListScene() {
    RectTransform& t = list.rect();
    t.anchorMin = {0.0f, 1.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.pivot = {0.5f, 1.0f};
    t.anchoredPosition = {0.0f, 0.0f};
    // With the anchors at both sides, a width of 0 means the root's full 720. The height of 10 is
    // only a start that the fitter replaces.
    t.sizeDelta = {0.0f, 10.0f};
    // Left 10, right 10, top 20, bottom 30.
    layout.padding = {10, 10, 20, 30};
    layout.spacing = 5;
  }
  GameObject& item(const char* name, float w, float h) { return box(name, {0, 0, w, h}, &list); }
  float top(const GameObject& o) const { return o.worldRect().y + o.worldRect().h; }
};

TEST(VerticalLayout, StacksActiveChildrenTopToBottomAndFitsTheHeight) {
  ListScene s;
  GameObject& a = s.item("A", 100, 100);
  GameObject& hidden = s.item("Hidden", 100, 500);
  GameObject& b = s.item("B", 200, 50);
  GameObject& c = s.item("C", 300, 80);
  // An inactive child takes neither its height nor a spacing. Counting it would add 500 + 5 to the
  // 290 expected below.
  hidden.setActive(false);
  s.frame();

  EXPECT_FLOAT_EQ(s.list.worldRect().h, 20 + 100 + 5 + 50 + 5 + 80 + 30);
  EXPECT_FLOAT_EQ(s.top(s.list), 1280);  // grew downwards from its top pivot
  EXPECT_FLOAT_EQ(s.top(a), 1280 - 20);
  EXPECT_FLOAT_EQ(s.top(b), 1280 - 20 - 100 - 5);
  EXPECT_FLOAT_EQ(s.top(c), 1280 - 20 - 100 - 5 - 50 - 5);
  EXPECT_FLOAT_EQ(a.worldRect().x, 10);   // upper left alignment
  EXPECT_FLOAT_EQ(c.worldRect().w, 300);  // widths are the children's own
}

TEST(VerticalLayout, AlignmentAndReverseOrder) {
  ListScene s;
  s.layout.childAlignment = "UpperCenter";
  s.layout.reverseArrangement = true;
  GameObject& a = s.item("A", 100, 100);
  GameObject& b = s.item("B", 200, 50);
  s.frame();
  EXPECT_FLOAT_EQ(s.top(b), 1280 - 20);  // reversed: the last child first
  EXPECT_FLOAT_EQ(s.top(a), 1280 - 20 - 50 - 5);
  // The inner width is 720 - 10 - 10 = 700, so A starts at 10 + 300 = 310 and B at 10 + 250 = 260.
  EXPECT_FLOAT_EQ(a.worldRect().x, 10 + (700 - 100) / 2.0f);
  EXPECT_FLOAT_EQ(b.worldRect().x, 10 + (700 - 200) / 2.0f);
}

TEST(VerticalLayout, ControlledWidthFillsTheInnerWidth) {
  ListScene s;
  s.layout.childControlWidth = true;
  GameObject& a = s.item("A", 100, 100);
  s.frame();
  EXPECT_FLOAT_EQ(a.worldRect().x, 10);
  EXPECT_FLOAT_EQ(a.worldRect().w, 720 - 10 - 10);
}

TEST(ContentSizeFitter, SwitchedOffKeepsTheSizeUntilSwitchedOnAgain) {
  ListScene s;
  s.item("A", 100, 100);
  s.frame();
  const float oneItem = 20 + 100 + 30;
  ASSERT_FLOAT_EQ(s.list.worldRect().h, oneItem);

  s.fitter.setEnabled(false);
  s.item("B", 100, 200);
  s.frame();
  // Still 150, although the two items would now need 355.
  EXPECT_FLOAT_EQ(s.list.worldRect().h, oneItem);

  s.fitter.setEnabled(true);
  s.frame();
  EXPECT_FLOAT_EQ(s.list.worldRect().h, oneItem + 5 + 200);
}

TEST(ContentSizeFitter, NestedFittedListsSettleInOneFrame) {
  ListScene s;
  // A sub-list whose own height comes from its children: the outer layout must use the
  // fitted height in the same frame, whatever order the late updates run in.
  GameObject& sub = s.item("Sub", 400, 1);
  sub.addComponent<VerticalLayoutGroup>().spacing = 10;
  sub.addComponent<ContentSizeFitter>();
  s.box("S1", {0, 0, 100, 40}, &sub);
  s.box("S2", {0, 0, 100, 60}, &sub);
  GameObject& after = s.item("After", 100, 100);
  s.frame();
  EXPECT_FLOAT_EQ(sub.worldRect().h, 40 + 10 + 60);
  // This gives 1145. Had the outer list used the sub-list's starting height of 1, the item would
  // sit at 1254.
  EXPECT_FLOAT_EQ(s.top(after), 1280 - 20 - 110 - 5);
  // The sub-list counts with its fitted 110: 265 in all.
  EXPECT_FLOAT_EQ(s.list.worldRect().h, 20 + 110 + 5 + 100 + 30);
}

}  // namespace
}  // namespace eb
