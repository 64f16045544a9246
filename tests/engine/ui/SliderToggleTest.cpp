/*
 * Tests the values of sliders and toggles, the graphics that follow them and their change events.
 * Both widgets notify listeners only when the stored value really changes, and both have a setter
 * that updates without notifying. The slider limits its value to the range, while the toggle shows
 * its state through the alpha of its mark.
 */
#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace eb {
namespace {

TEST(Slider, ClampsEveryValueToItsRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN falls to the minimum. Whole numbers round and stay in range: 3.6 gives 4 and 12.4 gives
  // 10. The range 5..5 has no width, so its only value is 5.
  for (const Case& c : {Case{0, 1, false, 0.25f, 0.25f}, Case{0, 1, false, -3, 0}, Case{0, 1, false, 7, 1},
                        Case{0, 1, false, nan, 0}, Case{10, 20, false, 0, 10}, Case{0, 10, true, 3.6f, 4},
                        Case{0, 10, true, 12.4f, 10}, Case{5, 5, false, 9, 5}}) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    test::UiScene s;
    auto& slider = s.box("Slider", {0, 0, 200, 20}).addComponent<Slider>();
    slider.minValue = c.min;
    slider.maxValue = c.max;
    slider.wholeNumbers = c.whole;
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expect);
    // NaN would fail both comparisons, so for the range 5..5 these lines also rule out a division
    // of zero by zero.
    EXPECT_GE(slider.normalizedValue(), 0.0f);
    EXPECT_LE(slider.normalizedValue(), 1.0f);
  }
}

TEST(Slider, ValueStaysInRangeWhenTheRangeShrinksAfterwards) {
  test::UiScene s;
  auto& slider = s.box("Slider", {0, 0, 200, 20}).addComponent<Slider>();
  slider.setValue(0.8f);
  // The limit is a plain field and no setter runs after this, so the stored 0.8 has to be limited
  // when it is read.
  slider.maxValue = 0.5f;
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST(Slider, FillFollowsTheValueAndNotifiesOnlyOnChange) {
  test::UiScene s;
  GameObject& bar = s.box("Slider", {0, 0, 200, 20});
  GameObject& fill = s.box("Fill", {0, 0, 0, 0}, &bar);
  auto& slider = bar.addComponent<Slider>();
  slider.fillRect = &fill;
  slider.minValue = 0;
  slider.maxValue = 4;
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });

  slider.setValue(1);
  EXPECT_FLOAT_EQ(fill.rect().anchorMin.x, 0.0f);
  // 1 in the range 0..4 is a quarter of the bar.
  EXPECT_FLOAT_EQ(fill.rect().anchorMax.x, 0.25f);
  slider.setValue(1);  // same value
  slider.setValue(9);  // clamped to 4
  slider.setValue(4);  // already 4 after the clamp
  // The fill still moves to 2 / 4 = 0.5, but no listener is called.
  slider.setValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(fill.rect().anchorMax.x, 0.5f);
  // Listeners get the limited value, 4 and not 9, and the repeated 1 and 4 add nothing.
  EXPECT_EQ(seen, (std::vector<float>{1, 4}));
}

TEST(Slider, FillGrowsFromTheStartOfItsDirection) {
  struct Case {
    const char* direction;
    Vec2 anchorMin, anchorMax;
  };
  // Directions that start at the right or the top move the lower anchor: 1 - 0.25 = 0.75.
  for (const Case& c : {Case{"LeftToRight", {0, 0}, {0.25f, 1}}, Case{"RightToLeft", {0.75f, 0}, {1, 1}},
                        Case{"BottomToTop", {0, 0}, {1, 0.25f}}, Case{"TopToBottom", {0, 0.75f}, {1, 1}}}) {
    SCOPED_TRACE(c.direction);
    test::UiScene s;
    GameObject& bar = s.box("Slider", {0, 0, 200, 200});
    GameObject& fill = s.world.createObject("Fill", &bar);
    // The fill starts stretched over the whole bar, so in each direction exactly one anchor edge
    // has to move.
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {1, 1};
    auto& slider = bar.addComponent<Slider>();
    slider.direction = c.direction;
    slider.fillRect = &fill;
    slider.setValue(0.25f);
    EXPECT_EQ(fill.rect().anchorMin, c.anchorMin);
    EXPECT_EQ(fill.rect().anchorMax, c.anchorMax);
  }
}

// A toggle with a smaller mark on top. The mark is a child and has its own image, so a tap in the
// middle hits the mark first.
struct ToggleScene : test::UiScene {
  GameObject& object = box("Toggle", {0, 0, 100, 100});
  GameObject& mark = box("Mark", {10, 10, 80, 80}, &object);
  Image& markImage = mark.addComponent<Image>();
  Toggle& toggle = object.addComponent<Toggle>();
  std::vector<bool> seen;

  ToggleScene() {
    object.addComponent<Image>();
    toggle.graphic = &mark;
    toggle.onValueChanged.addListener([this](bool on) { seen.push_back(on); });
  }
};

TEST(Toggle, NotifiesOnlyARealChange) {
  ToggleScene s;
  // A toggle starts switched on; the steps below rely on it.
  ASSERT_TRUE(s.toggle.isOn());
  s.toggle.setIsOn(true);
  EXPECT_TRUE(s.seen.empty());
  s.toggle.setIsOn(false);
  s.toggle.setIsOn(false);
  s.toggle.setIsOnWithoutNotify(true);
  // The silent call before has already switched it on, so this changes nothing and only the one
  // false is recorded.
  s.toggle.setIsOn(true);
  EXPECT_EQ(s.seen, (std::vector<bool>{false}));
  EXPECT_TRUE(s.toggle.isOn());
}

TEST(Toggle, TapFlipsItAndTheMarkFollows) {
  ToggleScene s;
  s.world.events().tap({50, 50});  // lands on the mark, bubbles to the toggle
  s.frame();
  EXPECT_FALSE(s.toggle.isOn());
  EXPECT_EQ(s.markImage.drawColor().a, 0.0f);
  EXPECT_EQ(s.seen, (std::vector<bool>{false}));

  // This stops taps only; code can still switch the toggle, as the last step shows.
  s.toggle.interactable = false;
  s.world.events().tap({50, 50});
  s.frame();
  EXPECT_FALSE(s.toggle.isOn());

  s.toggle.setIsOn(true);
  EXPECT_EQ(s.markImage.drawColor().a, 1.0f);
}

}  // namespace
}  // namespace eb
