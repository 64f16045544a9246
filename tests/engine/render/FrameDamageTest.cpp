/*
 * Compares successive draw lists through FrameDamage and checks which areas it reports for
 * redrawing. A compare() call answers for the list it is given and makes that list the base for
 * the next call, so the order of calls within a test matters. The helpers build plain fills, put
 * them in a list and look for a reported rectangle that holds a given area.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

DrawItem fill(DrawRect box, std::uint8_t red = 255) {
  DrawItem item;
  item.box = box;
  item.bounds = box;
  item.r = red;
  return item;
}

DrawList listOf(const std::vector<DrawItem>& items) {
  DrawList list;
  for (const DrawItem& i : items) list.add() = i;
  return list;
}

// One rectangle must hold the whole area; an area shared out between two does not count.
bool covered(const FrameDamage& d, const DrawRect& r) {
  for (const DrawRect& x : d.rects())
    if (x.x <= r.x && x.y <= r.y && x.right() >= r.right() && x.bottom() >= r.bottom()) return true;
  return false;
}

TEST(FrameDamage, TheFirstFrameIsWholeThenOnlyWhatChangedIsRedrawn) {
  FrameDamage d;
  const DrawItem sky = fill({0, 0, 720, 1280}, 10);
  const DrawItem coin = fill({10, 10, 20, 20});
  const DrawItem car = fill({100, 500, 60, 30});
  d.compare(listOf({sky, coin, car}));
  EXPECT_TRUE(d.whole());
  d.compare(listOf({sky, coin, car}));
  EXPECT_TRUE(d.unchanged());

  // A car moved: where it was and where it is, and nothing of the coin.
  DrawItem moved = car;
  // Box and bounds move together, as fill() made them equal.
  moved.box.x = moved.bounds.x = 130;
  d.compare(listOf({sky, coin, moved}));
  ASSERT_FALSE(d.whole());
  EXPECT_TRUE(covered(d, car.bounds));
  EXPECT_TRUE(covered(d, moved.bounds));
  EXPECT_FALSE(d.touches(coin.bounds));

  // The same items in another order (the coin now over the car).
  DrawItem under = fill({120, 510, 20, 20});
  // Only sets the base for the next call. The coin and the car overlap, so swapping them changes
  // what is seen.
  d.compare(listOf({sky, moved, under}));
  d.compare(listOf({sky, under, moved}));
  EXPECT_TRUE(covered(d, under.bounds));
  // One item put first: it alone is drawn anew, not those that kept their order.
  const DrawItem a = fill({0, 700, 50, 50});
  const DrawItem b = fill({100, 700, 50, 50});
  const DrawItem c = fill({200, 700, 50, 50});
  d.compare(listOf({sky, a, b, c, coin}));
  d.compare(listOf({sky, coin, a, b, c}));
  EXPECT_TRUE(covered(d, coin.bounds));
  EXPECT_FALSE(d.touches(a.bounds) || d.touches(b.bounds) || d.touches(c.bounds));

  // A new label's text alone.
  DrawItem label = fill({300, 300, 100, 40});
  label.kind = DrawItem::Kind::Label;
  label.text = "12";
  d.compare(listOf({sky, label}));
  label.text = "13";
  d.compare(listOf({sky, label}));
  EXPECT_TRUE(covered(d, label.bounds));
  EXPECT_FALSE(d.touches({0, 0, 100, 100}));

  // The next list equals the last one, yet without a base the frame is whole again.
  d.forget();
  d.compare(listOf({sky, label}));
  EXPECT_TRUE(d.whole());
}

TEST(FrameDamage, ManyChangesMergeIntoFewRectanglesAndMostOfTheTargetIsWhole) {
  FrameDamage d;
  std::vector<DrawItem> before;
  std::vector<DrawItem> after;
  for (int i = 0; i < 40; ++i) {
    // The steps of 17 and 31 exceed the side of 12, so the forty squares lie apart; the last wraps
    // round to y 1209 - 1200 = 9.
    const DrawRect r{static_cast<float>(17 * i % 700), static_cast<float>(31 * i % 1200), 12, 12};
    before.push_back(fill(r, 1));
    after.push_back(fill(r, 2));
  }
  d.compare(listOf(before), 720 * 1280);
  d.compare(listOf(after), 720 * 1280);
  ASSERT_FALSE(d.whole());
  EXPECT_LE(d.rects().size(), FrameDamage::kMaxRects);
  for (const DrawItem& i : after) EXPECT_TRUE(d.touches(i.bounds));

  // This fill takes 840,000 of the target's 921,600 units, about 91 percent; the forty squares
  // took 5,760.
  d.compare(listOf({fill({0, 0, 700, 1200}, 1)}), 720 * 1280);
  d.compare(listOf({fill({0, 0, 700, 1200}, 2)}), 720 * 1280);
  EXPECT_TRUE(d.whole());
}

}  // namespace
}  // namespace eb
