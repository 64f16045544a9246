// How often the wallet redraws the estate shop rows: an earning inside a frame is drawn by the
// rows' late update, once however many came; a spend and an earning between frames at once.
#include "game/estates/ItemHouse.h"
#include "game/support/ShopScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace eb::test {
namespace {

// Row 0 builds its first estate for free; row 1 costs 300.
const std::string kTwoTypes = "[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "," +
                              estateType("Bakery", 0, 2, 2.0f, 10.0f, 300) + "]";

class RowRedrawTest : public ShopTest {
 protected:
  bool clickable(std::size_t i) { return row(i).Upgrade->interactable; }
  // Runs `action` inside the next frame, from the frame's timers (after its input, before its
  // late update), and steps that frame.
  void inNextFrame(std::function<void()> action) {
    game().startTimer("test", 0.001f, std::move(action));
    harness.frames(1);
  }
};

TEST_F(RowRedrawTest, EarningsInAFrameRedrawEachRowOnceByTheEndOfThatFrame) {
  start(kTwoTypes);
  setCoins("0");
  harness.frames(2);
  const std::uint64_t before = row(1).redraws();
  harness.frames(3);
  EXPECT_EQ(row(1).redraws(), before) << "no earning, no redraw";

  bool clickableWithinTheFrame = true;
  inNextFrame([&] {
    for (int i = 0; i < 5; ++i) game().AddCoins("60", false, i % 2 == 0);
    clickableWithinTheFrame = clickable(1);
    EXPECT_EQ(row(1).redraws(), before) << "the earnings only mark the rows behind";
  });
  EXPECT_FALSE(clickableWithinTheFrame) << "within the frame the row may only look less affordable";
  EXPECT_EQ(game().totalCoins, "300");
  EXPECT_EQ(row(1).redraws(), before + 1) << "five earnings, one redraw";
  EXPECT_EQ(row(0).redraws(), row(1).redraws()) << "every row follows";
  EXPECT_TRUE(clickable(1)) << "the frame ends with the row following the wallet";
  EXPECT_EQ(label(1), "Build\n$300");

  harness.frames(2);
  EXPECT_EQ(row(1).redraws(), before + 1) << "caught up: later frames draw nothing again";
}

TEST_F(RowRedrawTest, ASpendAndAnEarningBetweenFramesRedrawAtOnce) {
  start(kTwoTypes);
  setCoins("0");
  harness.frames(1);

  game().AddCoins("300", false, true);  // between frames, as a script or the console does
  EXPECT_TRUE(clickable(1));

  std::uint64_t afterSpend = 0;
  inNextFrame([&] {
    game().AddCoins("5", false, false);
    const std::uint64_t before = row(1).redraws();
    game().AddCoins("10", true, false);
    afterSpend = row(1).redraws();
    EXPECT_EQ(afterSpend, before + 1) << "a spend redraws at once";
    EXPECT_FALSE(clickable(1)) << "295 against 300, right after the spend";
  });
  EXPECT_EQ(game().totalCoins, "295");
  EXPECT_EQ(row(1).redraws(), afterSpend) << "the spend's redraw already counted the earning before it";
  EXPECT_FALSE(clickable(1));
}

TEST_F(RowRedrawTest, ATapInTheFrameOfAnEarningBuysOnlyWithTheCoins) {
  start(kTwoTypes);
  houses().rows().at(0)->gameObject().setActive(false);  // row 1 alone under the finger
  setCoins("299");
  harness.frames(1);
  ASSERT_FALSE(clickable(1));

  // The tap is delivered at the start of the frame, the earning that covers the price later.
  game().startTimer("earn", 0.001f, [this] { game().AddCoins("1", false, true); });
  ASSERT_TRUE(harness.tap("/Canvas/Shop/Row 1/Upgrade")) << harness.error();
  EXPECT_EQ(game().totalCoins, "300") << "nothing sold on a row drawn before the coins came";
  EXPECT_TRUE(houses().buidings.at(1).buidingDatas.empty());
  EXPECT_TRUE(clickable(1));

  ASSERT_TRUE(harness.tap("/Canvas/Shop/Row 1/Upgrade")) << harness.error();
  EXPECT_EQ(game().totalCoins, "0") << "the next frame's tap pays the price";
}

}  // namespace
}  // namespace eb::test
