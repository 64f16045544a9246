/*
 * Opens the offer panel with and without a loaded rewarded advert and checks its message, its
 * buttons and what happens to the action it was given. The panel decides what to show at the
 * moment it is opened, keeps the action until Yes or a close, and then forgets it. Buttons are
 * tapped through the harness where the wiring matters, and yes() is called directly to try the
 * panel in states where a player could not press the button.
 */
#include "game/services/AdPanel.h"

#include "game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace eb::test {
namespace {

class AdPanelTest : public AdSceneTest {
 protected:
  // A path that is not found counts as hidden, and message() likewise falls back to a marker text.
  bool shown(const char* path) { return harness.active(path).value_or(false); }
  std::string message() { return harness.text("/Canvas/AdPanel/Message").value_or("(none)"); }
};

TEST_F(AdPanelTest, WithNoAdvertReadyItSaysSoAndHidesTheChoice) {
  start();
  int runs = 0;
  panel().open([&] { ++runs; });
  EXPECT_TRUE(shown("/Canvas/AdPanel"));
  EXPECT_EQ(message(), "No AD available...");
  EXPECT_FALSE(shown("/Canvas/AdPanel/Yes"));
  EXPECT_FALSE(shown("/Canvas/AdPanel/No"));

  ASSERT_TRUE(harness.tap("/Canvas/AdPanel/Close")) << harness.error();
  EXPECT_FALSE(shown("/Canvas/AdPanel"));
  // Closing has dropped the action, so even a direct yes() finds nothing to run.
  panel().yes();
  EXPECT_EQ(runs, 0);
}

TEST_F(AdPanelTest, YesWithNoActionLeavesItOpen) {
  start();
  loadedRewarded();
  // Switched on directly instead of through open(), so the panel is visible but holds no action.
  harness.find("/Canvas/AdPanel")->setActive(true);
  panel().yes();
  EXPECT_TRUE(shown("/Canvas/AdPanel"));
}

TEST_F(AdPanelTest, YesHidesThePanelAndRunsTheActionOnce) {
  start();
  loadedRewarded();
  int runs = 0;
  panel().open([&] { ++runs; });
  EXPECT_EQ(message(), "Watch an advert for the bonus?");
  EXPECT_TRUE(shown("/Canvas/AdPanel/Yes"));
  EXPECT_TRUE(shown("/Canvas/AdPanel/No"));

  ASSERT_TRUE(harness.tap("/Canvas/AdPanel/Yes")) << harness.error();
  EXPECT_FALSE(shown("/Canvas/AdPanel"));
  EXPECT_EQ(runs, 1);
  // The action was used up by the tap, so a second yes() leaves the count at 1.
  panel().yes();
  EXPECT_EQ(runs, 1);
}

TEST_F(AdPanelTest, ClosedPanelNeverRunsItsAction) {
  start();
  loadedRewarded();
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"No button", [this] { ASSERT_TRUE(harness.tap("/Canvas/AdPanel/No")) << harness.error(); }},
      {"close()", [this] { panel().close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    int runs = 0;
    panel().open([&] { ++runs; });
    c.close();
    EXPECT_FALSE(shown("/Canvas/AdPanel"));
    panel().gameObject().setActive(true);  // reopened without a new action
    panel().yes();
    panel().close();
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(AdPanelTest, OpeningAgainChecksReadinessAgain) {
  start();
  panel().open([] {});
  EXPECT_EQ(message(), "No AD available...");
  loadedRewarded();
  // The panel is still open from the first call; opening it again replaces the message and brings
  // the buttons back.
  panel().open([] {});
  EXPECT_EQ(message(), "Watch an advert for the bonus?");
  EXPECT_TRUE(shown("/Canvas/AdPanel/Yes"));
}

TEST_F(AdPanelTest, OfferLeadsToTheAdvertAndItsReward) {
  start();
  FakeAdService::Ad& ad = loadedRewarded();
  int rewards = 0;
  // Two actions are nested: Yes runs the outer one, which only asks for the advert, and the earned
  // reward runs the inner one.
  panel().open([&] { facade().GetReward([&] { ++rewards; }); });
  ASSERT_TRUE(harness.tap("/Canvas/AdPanel/Yes")) << harness.error();
  EXPECT_EQ(ad.shows, 1);
  EXPECT_EQ(rewards, 0);
  ad.reportEarnedReward();
  ad.reportClosed();
  harness.frames(1);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdPanelTest, WithoutTheWrapperNothingIsOffered) {
  // An empty list leaves the ads object out of the scene. start() would not do here, as it
  // requires the wrapper to exist.
  load("");
  panel().open([] {});
  EXPECT_EQ(message(), "No AD available...");
  EXPECT_FALSE(shown("/Canvas/AdPanel/Yes"));
}

}  // namespace
}  // namespace eb::test
