/*
 * Checks that the fill amount is limited when it is set, with NaN becoming 0 rather than slipping
 * through comparisons that are false for NaN.
 */
#include "engine/ui/Image.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace eb {
namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  test::UiScene s;
  auto& image = s.box("Fill", {0, 0, 10, 10}).addComponent<Image>();
  for (auto [set, expect] : {std::pair{0.4f, 0.4f},
                             {1.5f, 1.0f},
                             {-0.1f, 0.0f},
                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    image.setFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), expect) << set;
  }
}

}  // namespace
}  // namespace eb
