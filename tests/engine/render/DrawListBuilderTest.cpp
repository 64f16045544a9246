/*
 * Builds small UI scenes, runs DrawListBuilder over them and checks the resulting items: their
 * order, boxes, clips, pictures and text. Scene joins the parts: its helpers place images and
 * labels, and build() runs a frame, empties the list and fills it again. The list handed back
 * belongs to Scene, so another build() overwrites what an earlier one returned. Pictures and text
 * widths come from fakes with fixed answers, so the expected numbers can be worked out by hand.
 */
#include "engine/render/DrawListBuilder.h"

#include "../ui/UiFixture.h"
#include "FakeMeasure.h"
#include "engine/render/PictureSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace eb {
namespace {

// Pictures by name: "ok.png" is 40 x 20, "decoding.png" is not ready, anything else is missing.
// Every path asked for is kept.
class FakePictures final : public PictureSource {
 public:
  std::vector<std::string> asked;

  // The path is noted before the answer is chosen, so pending and missing pictures count as asked
  // for too. The handle and the size are written only with Ready; otherwise the caller's values
  // stay as they were.
  State picture(const std::string& path, bool, std::uintptr_t& handle, int& width, int& height) override {
    asked.push_back(path);
    if (path == "decoding.png") return State::Pending;
    if (path != "ok.png") return State::Missing;
    handle = 7;
    width = 40;
    height = 20;
    return State::Ready;
  }
};

struct Scene : test::UiScene {
  FakePictures pictures;
  test::FakeMeasure measure;
  // Declared after pictures and measure because members are constructed in order of declaration
  // and this one is given both.
  DrawListBuilder builder{pictures, measure};
  DrawList list;

  Image& image(const std::string& name, Rect r, const std::string& sprite = "",
               GameObject* parent = nullptr) {
    Image& i = box(name, r, parent).addComponent<Image>();
    i.color = {1, 1, 1, 1};
    i.sprite.path = sprite;
    return i;
  }
  Text& label(const std::string& name, Rect r, const std::string& text, GameObject* parent = nullptr) {
    Text& t = box(name, r, parent).addComponent<Text>();
    t.text = text;
    t.fontSize = 20;
    t.color = {1, 1, 1, 1};
    return t;
  }
  const DrawList& build(DrawView view = {}) {
    frame();
    list.clear();
    builder.build(world, view, list);
    return list;
  }
};

TEST(DrawListBuilder, ListsGraphicsInSceneOrderWithPlaceholdersAndWithoutPendingPictures) {
  Scene s;
  Image& parent = s.image("Parent", {100, 1000, 200, 100});
  parent.color = {1, 0, 0, 0.5f};
  s.image("Picture", {10, 10, 40, 20}, "ok.png", &parent.gameObject());
  s.image("Missing", {0, 0, 50, 50}, "gone.png");
  s.image("Decoding", {0, 0, 50, 50}, "decoding.png");
  s.image("Invisible", {0, 0, 50, 50}).color = {1, 1, 1, 0};
  const DrawList& list = s.build();
  // Five images give three items: the picture still decoding is left out for this frame, and an
  // image with alpha 0 draws nothing.
  ASSERT_EQ(list.size(), 3u);
  const DrawItem& fill = list.items()[0];
  EXPECT_EQ(fill.kind, DrawItem::Kind::Fill);
  EXPECT_EQ(fill.r, 255);
  // 0.5 * 255 is 127.5, rounded up.
  EXPECT_EQ(fill.a, 128);
  // The canvas's y turned downwards: a 100-tall box at y 1000 of 1280 starts at row 180.
  EXPECT_FLOAT_EQ(fill.box.x, 100.0f);
  EXPECT_FLOAT_EQ(fill.box.y, 180.0f);
  const DrawItem& picture = list.items()[1];
  EXPECT_EQ(picture.kind, DrawItem::Kind::Picture);
  EXPECT_EQ(picture.picture, 7u);
  // The child's place counts from its parent's corner: x is 100 + 10. Its bottom edge is at 1000 +
  // 10 and it is 20 tall, so its top row is 1280 - 1010 - 20 = 250.
  EXPECT_FLOAT_EQ(picture.box.x, 110.0f);
  EXPECT_FLOAT_EQ(picture.box.y, 250.0f);
  const DrawItem& placeholder = list.items()[2];
  // A missing picture is drawn as a magenta fill and counted, while a pending one is not counted.
  EXPECT_EQ(placeholder.kind, DrawItem::Kind::Fill);
  EXPECT_EQ(placeholder.r, 255);
  EXPECT_EQ(placeholder.g, 0);
  EXPECT_EQ(placeholder.b, 255);
  EXPECT_EQ(s.builder.placeholdersDrawn(), 1u);
}

TEST(DrawListBuilder, AScrollViewClipsItsContentAndLeavesOutWhatItHides) {
  Scene s;
  GameObject& view = s.box("View", {0, 0, 300, 400});
  view.addComponent<ScrollView>();
  s.image("Inside", {10, 10, 50, 50}, "", &view);
  s.image("Across", {250, 350, 100, 100}, "", &view);
  // Spans y -200 to -150, wholly below the view's 0 to 400, so it gives no item. "Across" reaches
  // past the right and top edges but still shows in part.
  s.image("Below", {10, -200, 50, 50}, "", &view);
  s.image("Outside", {500, 500, 50, 50});
  const DrawList& list = s.build();
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const DrawItem& item = list.items()[static_cast<std::size_t>(i)];
    EXPECT_TRUE(item.clipped);
    // The view is 400 tall and stands on the canvas's bottom edge: 1280 - 400 = 880.
    EXPECT_FLOAT_EQ(item.clip.y, 880.0f);
    EXPECT_FLOAT_EQ(item.clip.h, 400.0f);
  }
  // What it may paint is cut to the clip.
  const DrawItem& across = list.items()[1];
  // The box runs from x 250 to 350 and from row 830 to 930; the clip ends at x 300 and starts at
  // row 880.
  EXPECT_FLOAT_EQ(across.bounds.right(), 300.0f);
  EXPECT_FLOAT_EQ(across.bounds.y, 880.0f);
  EXPECT_FALSE(list.items()[2].clipped);
}

TEST(DrawListBuilder, AsksForNoPictureOfAnImageWhollyOutsideTheTargetOrItsClip) {
  // A backend loads (the page: decodes, or waits for) each picture asked for.
  Scene s;
  GameObject& view = s.box("View", {0, 0, 300, 400});
  view.addComponent<ScrollView>();
  s.image("Shown", {10, 10, 40, 20}, "ok.png", &view);
  s.image("ScrolledAway", {10, -200, 40, 20}, "decoding.png", &view);
  s.image("BelowTheScreen", {10, -600, 40, 20}, "gone.png");
  s.image("RightOfIt", {800, 100, 40, 20}, "gone.png");
  // Spans x 700 to 740 across the target's right edge at 720, so its picture is still needed.
  s.image("HalfIn", {700, 100, 40, 20}, "ok.png");
  DrawView target;
  target.targetWidth = 720.0f;
  target.targetHeight = 1280.0f;
  const DrawList& list = s.build(target);
  // Each visible image asks for itself, so a path shared by two images appears twice.
  EXPECT_EQ(s.pictures.asked, (std::vector<std::string>{"ok.png", "ok.png"}));
  EXPECT_EQ(list.size(), 2u);
  // Both "gone.png" images lie outside the target; had either been asked for, it would count here.
  EXPECT_EQ(s.builder.placeholdersDrawn(), 0u);
}

TEST(DrawListBuilder, WrappedLabelsComeBrokenIntoLinesThatTheirBoundsHold) {
  Scene s;
  Text& wrapped = s.label("Hint", {100, 600, 75, 200}, "Tap an empty slot");
  wrapped.alignment = "UpperLeft";
  Text& single = s.label("Coins", {100, 400, 100, 40}, "1,234,567,890");
  single.wrap = false;
  single.minFontSize = 10;
  DrawView view;
  view.scale = 0.5f;
  view.textScale = 2.0f;  // labels rendered at twice the target's resolution
  const DrawList& list = s.build(view);
  ASSERT_EQ(list.size(), 2u);
  const DrawItem& hint = list.items()[0];
  EXPECT_EQ(hint.kind, DrawItem::Kind::Label);
  // The item points at the Text component itself, so it can be followed only while that component
  // lives.
  EXPECT_EQ(hint.label, &wrapped);
  // 75 canvas units are 37.5 target units, 75 text units: 7 characters of 10.
  EXPECT_FLOAT_EQ(hint.wrapWidth, 75.0f);
  EXPECT_EQ(hint.text, "Tap an \nempty \nslot");
  // Font size 20 * scale 0.5 * text scale 2 = 20 text units.
  EXPECT_EQ(hint.size, 20);
  // Three lines of 20 text units from the box's top, inside the bounds.
  EXPECT_LE(hint.bounds.y, hint.box.y);
  // Text units are divided by the text scale to get target units: three lines of 20 take 30.
  EXPECT_GE(hint.bounds.bottom(), hint.box.y + 3 * 20 / 2.0f);
  EXPECT_LE(hint.bounds.x, hint.box.x);
  EXPECT_GE(hint.bounds.right(), hint.box.x + 70 / 2.0f);
  // The number shrinks until its 13 characters fit 100 canvas units (100 text units).
  const DrawItem& coins = list.items()[1];
  EXPECT_EQ(coins.wrapWidth, 0.0f);
  EXPECT_EQ(coins.text, "1,234,567,890");
  // The fake gives 130 units at every size, so the size goes down to the minimum of 10. In text
  // units that is 10 * 0.5 * 2, again 10.
  EXPECT_EQ(coins.size, 10);
  EXPECT_EQ(s.builder.fittedSize(single), 10);
}

}  // namespace
}  // namespace eb
