// The three-fold and five-fold profit periods, offered by the x3 control and the special boat,
// granted by a watched advert, shown counting down and summed in xxProfit.
#include "game/support/BoosterScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// One built estate paying 5 a tick.
const std::string kOneEstate =
    "[" + estateType("Kiosk", 0, 5, 0.0f, 1000.0f, 100, R"([{"CurrentLevel":1,"Position":{"x":0,"y":0}}])") +
    "]";

// Every test begins with one estate paying 5 a tick and a rewarded advert loaded, so the first
// grant can go through at once. The timers are read as label text, and xx() reads the total factor
// from the game.
class ProfitPeriodsTest : public BoosterTest {
 protected:
  void SetUp() override {
    open(kOneEstate);
    advertReady();
  }
  // Offers and watches a period: the x3 control, or a tap on the special boat.
  void grant3() {
    press("/Canvas/Profit/X3Profit");
    ASSERT_TRUE(shown("/Ads/AdPanel"));
    watchOffer();
    // A used advert is replaced at the end, so grants can follow one another.
    advertReady();
  }
  // Needs an interactable boat, and a grant leaves it switched off, so a second call in one test
  // must switch the button on again first.
  void grant5() {
    press("/Boat");
    ASSERT_TRUE(shown("/Ads/AdPanel")) << "the boat's tap opens the five-fold offer";
    watchOffer();
    advertReady();
  }
  std::string x3Time() { return label("/Canvas/Profit/X3Profit/Timer/Line2"); }
  std::string x5Time() { return label("/Canvas/Profit/X5Profit/Timer/Line2"); }
  bool x3OfferShown() { return shown("/Canvas/Profit/X3Profit/Offer"); }
  float xx() { return game().xxProfit; }
};

TEST_F(ProfitPeriodsTest, ThreeFoldThenFiveFoldAddUpAndEndInTurn) {
  EXPECT_EQ(xx(), 1.0f);
  EXPECT_TRUE(x3OfferShown());
  EXPECT_FALSE(shown("/Canvas/Profit/X5Profit"));

  grant3();
  const double start3 = now();
  EXPECT_EQ(xx(), 3.0f);
  EXPECT_FALSE(x3OfferShown());
  EXPECT_EQ(x3Time(), "05:00");
  runUntil(start3 + 1.0);
  EXPECT_EQ(x3Time(), "04:59");

  runUntil(start3 + 100.0);
  grant5();
  const double start5 = now();
  // Running factors are added, not multiplied: 3 + 5 = 8, and with neither period the total is 1.
  EXPECT_EQ(xx(), 8.0f);
  EXPECT_TRUE(shown("/Canvas/Profit/X5Profit"));
  EXPECT_EQ(x5Time(), "05:00");

  // The last second shows 00:01; then the period ends without ever showing 00:00.
  runUntil(start3 + 299.5);
  // Half a second is left here, and the label rounds it up to a whole second.
  EXPECT_EQ(x3Time(), "00:01");
  EXPECT_EQ(xx(), 8.0f);
  runUntil(start3 + 300.1);
  EXPECT_EQ(xx(), 5.0f);
  EXPECT_TRUE(x3OfferShown());
  // The expired timer keeps its last text; what changes is that the offer shows again.
  EXPECT_EQ(x3Time(), "00:01");
  EXPECT_FALSE(game().isProfitRunning(3.0f));

  runUntil(start5 + 299.5);
  EXPECT_EQ(x5Time(), "00:01");
  runUntil(start5 + 300.1);
  EXPECT_EQ(xx(), 1.0f);
  EXPECT_FALSE(shown("/Canvas/Profit/X5Profit"));
}

TEST_F(ProfitPeriodsTest, PayoutsAreMultipliedWhileAPeriodRuns) {
  std::int64_t before = std::stoll(game().totalCoins);
  runUntil(now() + 1.0);
  EXPECT_EQ(std::stoll(game().totalCoins) - before, 5);
  grant3();
  // Read again after each grant, so coins paid while the advert was handled stay out of the
  // difference. One tick then pays 5 * 3 = 15, and later 5 * (3 + 5) = 40.
  before = std::stoll(game().totalCoins);
  runUntil(now() + 1.0);
  EXPECT_EQ(std::stoll(game().totalCoins) - before, 15);
  grant5();
  before = std::stoll(game().totalCoins);
  runUntil(now() + 1.0);
  EXPECT_EQ(std::stoll(game().totalCoins) - before, 40);
}

TEST_F(ProfitPeriodsTest, ASecondGrantOfTheSameKindStartsAgainWithTheSameFactor) {
  grant5();
  runUntil(now() + 120.0);
  EXPECT_EQ(x5Time(), "03:00");
  find("/Boat")->getComponent<Button>()->interactable = true;  // another special boat
  grant5();
  EXPECT_EQ(x5Time(), "05:00");
  EXPECT_EQ(xx(), 5.0f);
  // The first period would have ended 180 seconds after the second grant. A factor of 5 at 299.5
  // seconds shows that its end was cancelled; 0.6 seconds more passes the new end at 300.
  runUntil(now() + 299.5);
  EXPECT_EQ(xx(), 5.0f) << "the stopped period does not end the new one";
  runUntil(now() + 0.6);
  EXPECT_EQ(xx(), 1.0f);
}

TEST_F(ProfitPeriodsTest, TheBoatCannotBeUsedTwiceAndAGoneBoatStillGrants) {
  press("/Boat");
  EXPECT_TRUE(find("/Boat")->getComponent<Button>()->interactable) << "nothing before the reward";
  watchOffer();
  EXPECT_FALSE(find("/Boat")->getComponent<Button>()->interactable);
  EXPECT_TRUE(game().isProfitRunning(5.0f));

  // The boat leaves while its advert plays: the period starts all the same.
  runUntil(now() + 301.0);
  ASSERT_EQ(xx(), 1.0f);
  advertReady();
  find("/Boat")->getComponent<Button>()->interactable = true;
  press("/Boat");
  // The offer is already open when the boat is destroyed, so granting must not depend on the boat
  // still existing.
  harness.world().destroy(*find("/Boat"));
  harness.frames(1);
  watchOffer();
  EXPECT_EQ(xx(), 5.0f);
}

TEST_F(ProfitPeriodsTest, ADeclinedOfferOrAnAdvertClosedEarlyChangesNothing) {
  press("/Canvas/Profit/X3Profit");
  offer().close();
  EXPECT_EQ(xx(), 1.0f);
  press("/Canvas/Profit/X3Profit");
  offer().yes();
  // The advert closes with no reward reported, so closing alone must not start a period.
  ads.latest(FakeAdService::Format::Rewarded)->reportClosed();
  harness.frames(2);
  EXPECT_EQ(xx(), 1.0f);
  EXPECT_TRUE(x3OfferShown());
}

TEST_F(ProfitPeriodsTest, ARestartEndsEveryPeriod) {
  grant3();
  grant5();
  ASSERT_EQ(xx(), 8.0f);
  // Both periods still have minutes to run, yet neither is resumed after the restart.
  restart();
  EXPECT_EQ(xx(), 1.0f);
  EXPECT_TRUE(x3OfferShown());
  EXPECT_FALSE(shown("/Canvas/Profit/X5Profit"));
}

}  // namespace
}  // namespace eb::test
