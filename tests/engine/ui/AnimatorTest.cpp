/*
 * Checks an animator that moves between named states when triggers are set, writing interpolated
 * values to objects and components found by path. A scene with a two-state menu serves most tests:
 * they set a trigger, run frames for part or all of a transition, and read the position, alpha and
 * active flag. The state name changes only when a transition has finished, and the state-change
 * event reports the old and new names.
 */
#include "engine/ui/Animator.h"

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

// A lower menu: "Closed" and "Opened", sliding its panel up and fading it in over 0.5 s.
struct MenuScene : test::UiScene {
  GameObject& menu = world.createObject("Menu");
  GameObject& panel = world.createObject("Panel", &menu);
  CanvasGroup& group = panel.addComponent<CanvasGroup>();
  Animator* animator = nullptr;
  std::vector<std::string> changes;

  // The states and transitions are filled in before the animator is attached, because the default
  // state's values are expected to be in place before any frame has run.
  MenuScene() {
    auto a = std::make_unique<Animator>();
    a->defaultState = "Closed";
    // A key gives the target, the property, and the values at the start and end. Resting states
    // use equal values; "Opened" has no keys, so it leaves the panel as the opening transition set
    // it.
    a->states = {
        {"Closed",
         {{"Panel", "anchoredPosition.y", 0, -400}, {"Panel", "alpha", 0, 0}, {"Panel", "active", 0, 0}}},
        {"Opened", {}}};
    // A transition lists the state it leaves, the state it enters, its trigger and its duration in
    // seconds, and ends with the keys it animates.
    a->transitions = {
        {"Closed",
         "Opened",
         "Open",
         0.5f,
         0.0f,
         {{"Panel", "anchoredPosition.y", -400, 0}, {"Panel", "alpha", 0, 1}, {"Panel", "active", 0, 1}}},
        {"Opened",
         "Closed",
         "Close",
         0.5f,
         0.0f,
         {{"Panel", "anchoredPosition.y", 0, -400}, {"Panel", "alpha", 1, 0}, {"Panel", "active", 1, 0}}}};
    animator = static_cast<Animator*>(&menu.attach(std::move(a)));
    animator->onStateChanged.addListener(
        [this](const std::string& from, const std::string& to) { changes.push_back(from + ">" + to); });
  }
  float y() const { return panel.rect().anchoredPosition.y; }
  void run(float seconds, float dt = 0.05f) {
    // The small tolerance keeps rounding in the summed steps from adding a frame: 0.25 s at 0.05 s
    // gives five frames, not six.
    for (float t = 0; t < seconds - 1e-4f; t += dt) frame(dt);
  }
};

TEST(Animator, StartsInTheDefaultStateWithItsValues) {
  MenuScene s;
  EXPECT_TRUE(s.animator->isInState("Closed"));
  EXPECT_FLOAT_EQ(s.y(), -400);
  EXPECT_FALSE(s.panel.activeSelf());
  EXPECT_FLOAT_EQ(s.group.alpha, 0);
}

TEST(Animator, TriggerRunsTheTransitionAndChangesStateAfterItsDuration) {
  MenuScene s;
  s.animator->setTrigger("Open");
  // Half of the 0.5 s has passed, so y is -400 + 400 * 0.5 = -200 and alpha is 0.5.
  s.run(0.25f);
  EXPECT_TRUE(s.animator->isInState("Closed"));  // still leaving it
  EXPECT_TRUE(s.animator->isInTransition());
  EXPECT_EQ(s.animator->nextStateName(), "Opened");
  EXPECT_TRUE(s.panel.activeSelf());  // shown as the slide begins
  EXPECT_NEAR(s.y(), -200, 1e-3);
  EXPECT_NEAR(s.group.alpha, 0.5, 1e-4);
  EXPECT_FALSE(s.animator->isTriggerSet("Open"));  // consumed

  s.run(0.3f);
  EXPECT_TRUE(s.animator->isInState("Opened"));
  EXPECT_FALSE(s.animator->isInTransition());
  EXPECT_FLOAT_EQ(s.y(), 0);
  EXPECT_FLOAT_EQ(s.group.alpha, 1);

  s.animator->setTrigger("Close");
  // With 0.4 of 0.5 s gone, a value running from 1 to 0 would stand at 0.2, yet the panel must
  // still show. Rounding the active flag at the midpoint would hide it during the fade.
  s.run(0.4f);
  EXPECT_TRUE(s.panel.activeSelf());  // hidden only once the fade is over
  s.run(0.15f);
  EXPECT_TRUE(s.animator->isInState("Closed"));
  EXPECT_FALSE(s.panel.activeSelf());
  EXPECT_EQ(s.changes, (std::vector<std::string>{"Closed>Opened", "Opened>Closed"}));
}

TEST(Animator, TimeScaleZeroHaltsIt) {
  MenuScene s;
  s.animator->setTrigger("Open");
  s.run(0.1f);
  const float halfway = s.y();
  s.world.clock().timeScale = 0.0f;
  s.run(2.0f);
  EXPECT_FLOAT_EQ(s.y(), halfway);
  EXPECT_TRUE(s.animator->isInState("Closed"));
  s.world.clock().timeScale = 1.0f;
  // Together with the 0.1 s before the pause this makes 0.55 s, enough to finish only if the
  // progress made earlier was kept.
  s.run(0.45f);
  EXPECT_TRUE(s.animator->isInState("Opened"));
}

// A trigger lasts until a frame finds that the current state has no use for it. Kept any longer,
// this one would close the menu as soon as it had opened.
TEST(Animator, TriggerNoStateCanUseIsDroppedNotKeptForLater) {
  MenuScene s;
  s.animator->setTrigger("Close");  // nothing closes a closed menu
  s.frame();
  EXPECT_FALSE(s.animator->isTriggerSet("Close"));
  s.animator->setTrigger("Open");
  s.run(0.6f);
  ASSERT_TRUE(s.animator->isInState("Opened"));
  EXPECT_FLOAT_EQ(s.y(), 0);  // the old "Close" did not fire on arrival
}

TEST(Animator, TriggerSetDuringATransitionActsWhenItEnds) {
  MenuScene s;
  s.animator->setTrigger("Open");
  s.run(0.2f);
  s.animator->setTrigger("Close");
  s.animator->setTrigger("Open");  // a second tap while opening: no transition from Opened uses it
  // Reaches 0.55 s in all, so opening ends and "Close", held during the transition, starts the
  // next one. "Open" has no use in that state and is dropped at the same moment.
  s.run(0.35f);
  EXPECT_TRUE(s.animator->isInTransition());
  EXPECT_EQ(s.animator->nextStateName(), "Closed");
  s.run(0.6f);
  EXPECT_TRUE(s.animator->isInState("Closed"));
  // A surviving "Open" would reopen the menu in this time.
  s.run(1.0f);
  EXPECT_TRUE(s.animator->isInState("Closed"));  // the stale "Open" was dropped
}

TEST(Animator, AnyStateAndExitTimeTransitionsChainWithinOneFrame) {
  test::UiScene s;
  GameObject& o = s.world.createObject("Fx");
  auto a = std::make_unique<Animator>();
  // The states list is left empty: states named only here and in the transitions work too, without
  // values of their own.
  a->defaultState = "Idle";
  a->transitions = {{"*", "Pop", "Hit", 0.0f, 0.0f, {{"", "localScale", 1, 2}}},
                    {"Pop", "Shrink", "", 0.0f, 0.0f, {}},
                    {"Shrink", "Idle", "", 0.2f, 0.0f, {{"", "localScale", 2, 1}}}};
  auto& anim = static_cast<Animator&>(o.attach(std::move(a)));
  std::vector<std::string> seen;
  anim.onStateChanged.addListener([&](const std::string&, const std::string& to) { seen.push_back(to); });

  anim.setTrigger("Hit");
  s.frame(0.1f);
  // Pop and Shrink are both entered in this one frame because their transitions take no time. The
  // whole 0.1 s is then left for the 0.2 s way back to Idle, which puts the scale halfway from 2
  // to 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"Pop", "Shrink"}));
  EXPECT_NEAR(o.rect().localScale.x, 1.5f, 1e-4);
  s.frame(0.15f);
  EXPECT_TRUE(anim.isInState("Idle"));
  EXPECT_FLOAT_EQ(o.rect().localScale.y, 1.0f);
}

TEST(Animator, ReportsProblemsInItsData) {
  struct Case {
    const char* what;
    AnimatorTransition transition;
    const char* expected;
  };
  for (const Case& c :
       {Case{"property",
             {"Closed", "Opened", "Open", 0.2f, 0, {{"Panel", "wobble", 0, 1}}},
             "unknown property"},
        Case{"target", {"Closed", "Opened", "Open", 0.2f, 0, {{"Nope", "alpha", 0, 1}}}, "no object"},
        Case{"component", {"Closed", "Opened", "Open", 0.2f, 0, {{"", "alpha", 0, 1}}}, "no CanvasGroup"},
        Case{"hides itself",
             {"Closed", "Opened", "Open", 0.2f, 0, {{"", "active", 1, 0}}},
             "stop the animator"},
        Case{"duration", {"Closed", "Opened", "Open", -1.0f, 0, {}}, "bad duration"},
        Case{"source", {"Shut", "Opened", "Open", 0.2f, 0, {}}, "unknown state"},
        Case{"any without trigger", {"*", "Opened", "", 0.2f, 0, {}}, "needs a trigger"}}) {
    SCOPED_TRACE(c.what);
    MenuScene s;
    // The scene's own data must report nothing, so that the single problem counted below can only
    // come from the transition added next.
    EXPECT_TRUE(s.animator->problems().empty());
    s.animator->transitions.push_back(c.transition);
    auto problems = s.animator->problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace eb
