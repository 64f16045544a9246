/*
 * Checks how balance goals are read from JSON and how a recorded run is judged against them. The
 * goal tests parse a goal from a JSON snippet, build a Fixture holding an artificial run, and pass
 * both with SimOptions to the judge. A result has two separate answers: judged says whether the
 * run can decide the goal, met whether it was kept. Most of the cases change one thing in an
 * otherwise steady run, so a changed verdict points to that one rule.
 */
#include "sim/GoalJudge.h"

#include "sim/BalanceGoals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace eb {
namespace {

// The ids are compared as one string, so adding, dropping or reordering a goal in the shipped file
// fails here. Each faulty text must be refused with a message that contains the given fragment;
// the wording around it may change.
TEST(BalanceGoalsTest, TheShippedFileLoadsAndMistakesNameTheGoal) {
  std::string error;
  auto shipped = BalanceGoals::load(std::string(EB_ASSETS_DIR) + "/balance/goals.json", error);
  ASSERT_TRUE(shipped) << error;
  std::string ids;
  for (const auto& g : shipped->goals()) ids += g.id + " ";
  EXPECT_EQ(ids, "a1 a2 a3 a4 a5 b1 b2 b3 c d1 d2 e1 e2 f ");

  const struct {
    const char* text;
    const char* error;
  } mistakes[] = {
      {R"({"goal": []})", "not a goals file"},
      {R"({"goals": [{"id": "x", "kind": "longestWait"}]})", "goal 1 (\"x\"): needs \"under\" or \"atMost\""},
      {R"({"goals": [{"id": "x", "kind": "slowest", "under": 1}]})", "\"kind\" must be one of"},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": 1, "unde": 2}]})", "unknown field \"unde\""},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": 1, "from": 5, "to": 2}]})",
       "\"to\" must come after"},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": -1}]})",
       "\"under\" must be a number of at least 0"},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": 1, "share": 95}]})", "\"share\" is a fraction"},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": 1, "to": "done"}]})", "\"to\" must be a number"},
      {R"({"goals": [{"id": "x", "kind": "payback", "under": 1, "run": {"adverts": "some"}}]})",
       "run.adverts"},
      {R"({"goals": [{"id": "x", "kind": "shownDigits", "atMost": 15}, {"id": "x", "kind": "priceBelowCeiling"}]})",
       "goal 2: the id \"x\" is taken"},
  };
  for (const auto& m : mistakes) {
    SCOPED_TRACE(m.text);
    std::string why;
    EXPECT_FALSE(BalanceGoals::parse(m.text, why));
    EXPECT_NE(why.find(m.error), std::string::npos) << why;
  }
}

// A run of 30 hours: income up every minute, the best purchase paying back in 100 s, a purchase
// every 5 minutes, a level every 5 minutes (120 in 10 hours), 12 digits on screen and prices far
// below the ceiling; the building complete at 25 hours unless a case says otherwise.
struct Fixture {
  TimelineRecorder timeline;
  std::vector<double> purchases;
  std::map<int, double> levels;
  std::map<int, double> floors;
  RunRecord record;

  // The change sees each row before it is recorded, so a case can alter single minutes. It reaches
  // timeline rows only: purchases, levels and floors are set afterwards and must be edited on the
  // finished fixture.
  explicit Fixture(const std::function<void(TimelineRecorder::Row&)>& change = {}) {
    for (int m = 1; m <= 30 * 60; ++m) {
      TimelineRecorder::Row r;
      r.minute = m;
      r.time = m * 60.0;
      r.income = m;
      r.bestPayback = 100.0;
      r.largestPrice = 1e12;
      r.shownDigits = 12;
      if (change) change(r);
      timeline.add(r);
      if (m % 5 == 0) {
        purchases.push_back(m * 60.0);
        // One level per five minutes: minute 600 gives level 120, so a span of 10 hours holds 120
        // levels.
        levels[m / 5] = m * 60.0;
      }
    }
    // Floor 200 is the one whose time point() takes as the completion of the building.
    floors[200] = 25 * 3600.0;
    point();
  }
  // The record holds pointers to this fixture's own members, so a copied or moved fixture would
  // still refer to the old one. Edits to purchases or levels show through the pointers, but
  // completeAt is a copied value: call this again after changing floors.
  void point() {
    record.timeline = &timeline;
    record.purchases = &purchases;
    record.levelTimes = &levels;
    record.floorTimes = &floors;
    record.played = 30 * 3600.0;
    record.completeAt = floors.count(200) ? std::optional<double>(floors[200]) : std::nullopt;
  }
};

// Wraps one goal object in the file format, so the snippets pass through the same parser and
// checks as a whole file. A snippet that fails to parse is reported as a test failure and gives a
// default goal, which keeps front() from being called on an empty list.
BalanceGoal goal(const std::string& json) {
  std::string error;
  auto g = BalanceGoals::parse(R"({"goals": [)" + json + "]}", error);
  EXPECT_TRUE(g) << error;
  return g && !g->goals().empty() ? g->goals().front() : BalanceGoal{};
}

// The windows end at completion, 25 hours or minute 1500, though the run lasts 1800 minutes. The
// table changes timeline rows; the blocks after it change level, floor and purchase times, which a
// row change cannot reach.
TEST(GoalJudgeTest, LongRunGoalsUntilTheBuildingIsComplete) {
  const std::string levels =
      R"({"id": "c", "kind": "levelsPerSpan", "fromLevel": 20, "to": "complete", "span": 10, "atLeast": 40, "atMost": 300})";
  const std::string payback =
      R"({"id": "d1", "kind": "payback", "to": "complete", "atMost": 1800, "share": 0.95})";
  const std::string price = R"({"id": "e1", "kind": "priceBelowCeiling", "to": "complete"})";
  const std::string digits = R"({"id": "e2", "kind": "shownDigits", "to": "complete", "atMost": 15})";
  const std::string wait = R"({"id": "d2", "kind": "longestWait", "to": "complete", "atMost": 600})";
  const std::string growth = R"({"id": "b3", "kind": "incomeGrows", "to": "complete", "span": 10})";
  const struct {
    const char* name;
    std::string goal;
    std::function<void(TimelineRecorder::Row&)> change;
    bool judged;
    bool met;
  } cases[] = {
      {"a level every 5 minutes", levels, {}, true, true},
      {"paid back within 30 min at 100 %", payback, {}, true, true},
      {"4 % of minutes slow", payback,
       [](auto& r) {
         // Minutes 25, 50 and so on: 60 of the 1500 are slow, which leaves 96 % in time against
         // the 95 % asked.
         if (r.minute % 25 == 0) r.bestPayback = 4000.0;
       },
       true, true},
      {"10 % of minutes slow", payback,
       [](auto& r) {
         // Here 150 of the 1500 minutes are slow, so 90 % are in time and the share is missed.
         if (r.minute % 10 == 0) r.bestPayback = 4000.0;
       },
       true, false},
      {"nothing on offer counts as slow", payback,
       [](auto& r) {
         // The division gives infinity, the payback recorded when nothing can be bought. It has to
         // count against the share instead of being left out.
         if (r.minute % 10 == 0) r.bestPayback = 1.0 / 0.0;
       },
       true, false},
      {"prices below the ceiling", price, {}, true, true},
      {"a price at the ceiling", price,
       [](auto& r) {
         // The literal is 2^64 - 1, which a double rounds to 2^64. One such minute inside the
         // window is enough to miss the goal.
         if (r.minute == 600) r.largestPrice = 18446744073709551615.0;
       },
       true, false},
      {"at the ceiling after completion only", price,
       [](auto& r) {
         // Minute 1600 lies past completion at minute 1500, so the same price no longer matters.
         if (r.minute == 1600) r.largestPrice = 18446744073709551615.0;
       },
       true, true},
      {"16 digits on screen", digits,
       [](auto& r) {
         if (r.minute == 100) r.shownDigits = 16;
       },
       true, false},
      {"15 digits on screen", digits,
       [](auto& r) {
         if (r.minute == 100) r.shownDigits = 15;
       },
       true, true},
      {"a purchase every 5 minutes", wait, {}, true, true},
      {"income growing", growth, {}, true, true},
      {"income flat in the second span", growth,
       [](auto& r) {
         // Income is 600 at minute 600 and still 600 at minute 1200, so the second span of 10
         // hours ends where it began.
         if (r.minute > 600 && r.minute <= 1200) r.income = 600;
       },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.change);
    const GoalResult r = GoalJudge::judge(goal(c.goal), f.record, SimOptions{});
    EXPECT_EQ(r.judged, c.judged) << r.measured;
    EXPECT_EQ(r.met, c.met) << r.measured;
  }
  {
    // Levels every minute: 600 in a span, judged at once, before the building is complete.
    Fixture f;
    // Overwrites the 360 levels of the constructor and adds the rest. 600 levels in 10 hours are
    // over the limit of 300, and a miss that has already happened can be judged without waiting
    // for completion.
    for (int l = 1; l <= 1800; ++l) f.levels[l] = l * 60.0;
    f.floors.clear();
    f.point();
    const GoalResult r = GoalJudge::judge(goal(levels), f.record, SimOptions{});
    EXPECT_TRUE(r.judged);
    EXPECT_FALSE(r.met);
    EXPECT_NE(r.measured.find("600"), std::string::npos) << r.measured;
  }
  {
    // A gap of 20 minutes after the building was complete is no wait of the goal's.
    Fixture f;
    std::erase_if(f.purchases, [](double t) { return t > 26 * 3600.0 && t < 26.4 * 3600.0; });
    EXPECT_TRUE(GoalJudge::judge(goal(wait), f.record, SimOptions{}).met);
    // Removes the purchases from 20:05 to 20:20, so 20:00 is followed by 20:25. Those 1500 s lie
    // before completion and exceed the 600 s allowed.
    std::erase_if(f.purchases, [](double t) { return t > 20 * 3600.0 && t < 20.4 * 3600.0; });
    EXPECT_FALSE(GoalJudge::judge(goal(wait), f.record, SimOptions{}).met);
  }
}

// A goal without a "run" field is judged in a run that skips adverts and left alone in one that
// watches them; "adverts": "watch" turns this round. Without a completion, the hours played
// decide: 30 hours cannot settle a limit of 150, but they do prove that completion did not come
// before 20.
TEST(GoalJudgeTest, CompletionAndWhichRunAGoalIsFor) {
  const BalanceGoal greedy = goal(R"({"id": "b1", "kind": "completeNotBefore", "hours": 150})");
  const BalanceGoal watching =
      goal(R"({"id": "b2", "kind": "completeNotBefore", "hours": 20, "run": {"adverts": "watch"}})");
  Fixture f;  // complete at 25 h
  GoalResult r = GoalJudge::judge(greedy, f.record, SimOptions{});
  EXPECT_TRUE(r.judged);
  EXPECT_FALSE(r.met);
  EXPECT_EQ(r.measured, "complete at 25:00:00");
  r = GoalJudge::judge(watching, f.record, SimOptions{});
  EXPECT_FALSE(r.judged) << "a run with adverts skipped";
  SimOptions watched;
  watched.watchAdverts = true;
  r = GoalJudge::judge(watching, f.record, watched);
  EXPECT_TRUE(r.judged);
  EXPECT_TRUE(r.met);
  EXPECT_FALSE(GoalJudge::judge(greedy, f.record, watched).judged);

  f.floors.clear();  // not complete after 30 hours
  f.point();
  r = GoalJudge::judge(greedy, f.record, SimOptions{});
  EXPECT_FALSE(r.judged) << "150 hours are not played";
  const BalanceGoal early = goal(R"({"id": "b", "kind": "completeNotBefore", "hours": 20})");
  r = GoalJudge::judge(early, f.record, SimOptions{});
  EXPECT_TRUE(r.judged);
  EXPECT_TRUE(r.met);
  // With no completion, a window until it is not over: nothing missed so far is not judged.
  EXPECT_FALSE(GoalJudge::judge(goal(R"({"id": "e", "kind": "shownDigits", "to": "complete", "atMost": 15})"),
                                f.record, SimOptions{})
                   .judged);
}

// Commas and points between digits join them into one amount, while spaces, slashes and colons end
// it. "1,061,756 / 1,636,240,500" holds amounts of 7 and 10 digits and gives 10; "01:23:45" gives
// 2. A comma after the last digit adds nothing.
TEST(GoalJudgeTest, TheLongestAmountOfALabelCountsItsDigitsWhateverTheFormat) {
  const struct {
    const char* text;
    int digits;
  } cases[] = {
      {"$18446744,073T", 11},
      {"+1,006,935,285,432,320", 16},
      {"1,061,756 / 1,636,240,500", 10},
      {"Level 1348", 4},
      {"01:23:45", 2},
      {"$1.5 Qa", 2},
      {"Upgrade 1,000, now", 4},
      {"", 0},
      {"no amount.", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GoalJudge::longestAmount(c.text), c.digits) << c.text;
}

// An empty session list means the run had no sessions, so there is nothing to judge. Otherwise the
// poorest session decides, not the average: 5, 2 and 4 average above 3 but still miss, and the
// message counts sessions from 1.
TEST(GoalJudgeTest, SessionPurchasesAreJudgedOnlyInASessionRun) {
  const BalanceGoal g = goal(R"({"id": "f", "kind": "sessionPurchases", "atLeast": 3})");
  Fixture f;
  EXPECT_FALSE(GoalJudge::judge(g, f.record, SimOptions{}).judged);
  f.record.sessionPurchases = {5, 3, 4};
  EXPECT_TRUE(GoalJudge::judge(g, f.record, SimOptions{}).met);
  f.record.sessionPurchases = {5, 2, 4};
  const GoalResult r = GoalJudge::judge(g, f.record, SimOptions{});
  EXPECT_FALSE(r.met);
  EXPECT_EQ(r.measured, "fewest 2 (session 2 of 3)");
}

}  // namespace
}  // namespace eb
