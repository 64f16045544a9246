/*
 * Tests the calculation that turns an image's settings, its box and its picture's size into the
 * rectangle to draw and the part of the picture to show. The function returns false when nothing
 * is to be drawn and otherwise fills in the layout passed to it. The expected values show y
 * growing downwards, unlike the world rectangles of the other widget tests.
 */
#include "engine/ui/ImageLayout.h"

#include "UiFixture.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// The expected layout lists x, y, w, h, then u0, v0, u1, v1, then the radial amount.
struct Case {
  const char* what;
  const char* type;
  const char* method;
  int origin;
  float amount;
  bool preserveAspect;
  bool flipX;
  ImageLayout expected;
};

// A 100 x 50 box at (10, 20) showing a 40 x 40 picture.
TEST(ImageLayout, BoxAndPicturePartFollowAspectFillAndMirroring) {
  // Kept aspect: the 40 x 40 picture grows by min(100 / 40, 50 / 40) = 1.25 to 50 x 50 and is
  // centred, so x = 10 + 25 = 35. A quarter from the right starts at 10 + 75 = 85 and shows u 0.75
  // to 1. Mirroring leaves the box at the left but takes the picture's other end. From the bottom,
  // 0.4 * 50 = 20 high starts at y = 20 + 30 = 50.
  const Case cases[] = {
      {"simple", "Simple", "Horizontal", 0, 1.0f, false, false, {10, 20, 100, 50, 0, 0, 1, 1, 1}},
      {"kept aspect", "Simple", "Horizontal", 0, 1.0f, true, false, {35, 20, 50, 50, 0, 0, 1, 1, 1}},
      {"a simple image ignores its fill",
       "Simple",
       "Horizontal",
       0,
       0.25f,
       false,
       false,
       {10, 20, 100, 50, 0, 0, 1, 1, 1}},
      {"from the left", "Filled", "Horizontal", 0, 0.25f, false, false, {10, 20, 25, 50, 0, 0, 0.25f, 1, 1}},
      {"from the right", "Filled", "Horizontal", 1, 0.25f, false, false, {85, 20, 25, 50, 0.75f, 0, 1, 1, 1}},
      {"from the left, mirrored",
       "Filled",
       "Horizontal",
       0,
       0.25f,
       false,
       true,
       {10, 20, 25, 50, 0.75f, 0, 1, 1, 1}},
      {"from the bottom", "Filled", "Vertical", 0, 0.4f, false, false, {10, 50, 100, 20, 0, 0.6f, 1, 1, 1}},
      {"from the top", "Filled", "Vertical", 1, 0.4f, false, false, {10, 20, 100, 20, 0, 0, 1, 0.4f, 1}},
      {"radial", "Filled", "Radial360", 0, 0.3f, false, false, {10, 20, 100, 50, 0, 0, 1, 1, 0.3f}},
      {"radial and kept aspect",
       "Filled",
       "Radial360",
       0,
       0.3f,
       true,
       false,
       {35, 20, 50, 50, 0, 0, 1, 1, 0.3f}},
  };
  test::UiScene s;
  auto& image = s.box("Image", {0, 0, 10, 10}).addComponent<Image>();
  for (const Case& c : cases) {
    // One image serves all cases, so each case sets every field that another one changes.
    image.type = c.type;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.setFillAmount(c.amount);
    image.preserveAspect = c.preserveAspect;
    ImageLayout l;
    // ASSERT, because the comparisons below mean nothing when no layout was produced.
    ASSERT_TRUE(layoutImage(image, 10, 20, 100, 50, 40, 40, c.flipX, false, l)) << c.what;
    const ImageLayout& e = c.expected;
    EXPECT_FLOAT_EQ(l.x, e.x) << c.what;
    EXPECT_FLOAT_EQ(l.y, e.y) << c.what;
    EXPECT_FLOAT_EQ(l.w, e.w) << c.what;
    EXPECT_FLOAT_EQ(l.h, e.h) << c.what;
    EXPECT_FLOAT_EQ(l.u0, e.u0) << c.what;
    EXPECT_FLOAT_EQ(l.v0, e.v0) << c.what;
    EXPECT_FLOAT_EQ(l.u1, e.u1) << c.what;
    EXPECT_FLOAT_EQ(l.v1, e.v1) << c.what;
    EXPECT_FLOAT_EQ(l.radial, e.radial) << c.what;
  }
}

TEST(ImageLayout, AnEmptyFillShowsNothingAndAPlainColourKeepsItsBox) {
  test::UiScene s;
  auto& image = s.box("Image", {0, 0, 10, 10}).addComponent<Image>();
  image.type = "Filled";
  image.setFillAmount(0.0f);
  ImageLayout l;
  EXPECT_FALSE(layoutImage(image, 0, 0, 10, 10, 4, 4, false, false, l));
  // Without a picture the aspect has nothing to keep.
  image.type = "Simple";
  // The fill amount is still 0 here, but a simple image ignores it, so the layout has to succeed.
  image.preserveAspect = true;
  ASSERT_TRUE(layoutImage(image, 0, 0, 100, 10, 0, 0, false, false, l));
  EXPECT_FLOAT_EQ(l.w, 100.0f);
}

}  // namespace
}  // namespace eb
