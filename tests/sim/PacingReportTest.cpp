/*
 * Feeds artificial timelines, purchase times, level times and floor times to the pacing report and
 * checks its figures and its verdicts on the shipped goals. A steady run meets the goals it is
 * long enough for; copies with single rows altered then miss them one by one. Because the limits
 * come from the shipped goals file, an edit to that file can change the results here.
 */
#include "sim/PacingReport.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb {
namespace {

// The file is read once, on first use, and the tests share the result. If loading fails, the
// failure is recorded and an empty set of goals is returned.
const BalanceGoals& shipped() {
  static const BalanceGoals goals = [] {
    std::string error;
    auto g = BalanceGoals::load(std::string(EB_ASSETS_DIR) + "/balance/goals.json", error);
    EXPECT_TRUE(g) << error;
    return g ? *g : BalanceGoals{};
  }();
  return goals;
}

// A run of `minutes` minutes whose income rises by one a minute and whose best purchase always
// pays back in 100 s; every minute estates earn 60 coins and gifts bring `gift`.
TimelineRecorder steadyRun(int minutes, double gift = 0.0) {
  TimelineRecorder t;
  for (int m = 1; m <= minutes; ++m) {
    TimelineRecorder::Row r;
    r.minute = m;
    r.time = m * 60.0;
    r.income = m;
    r.bestPayback = 100.0;
    r.earned = 60.0;
    r.gifts = gift;
    t.add(r);
  }
  return t;
}

// Finds a goal by the beginning of its name, so the rest of the name may change. When none
// matches, the test fails but goes on with a static empty goal, since a reference must still be
// returned.
const PacingReport::Goal& goal(const PacingReport& r, const std::string& start) {
  for (const auto& g : r.goals())
    if (g.name.rfind(start, 0) == 0) return g;
  static PacingReport::Goal none;
  ADD_FAILURE() << "no goal " << start;
  return none;
}

TEST(PacingReportTest, LongestWaitCountsTheStartAndTheWindowsEnd) {
  auto t = steadyRun(60);
  std::vector<double> purchases;
  for (double s = 30.0; s <= 3570.0; s += 30.0) purchases.push_back(s);
  {
    PacingReport r(t, purchases, {}, {}, 3600.0, shipped());
    EXPECT_DOUBLE_EQ(r.longestWait(3600.0), 30.0);
    EXPECT_TRUE(goal(r, "longest wait").met);
  }
  // Indexes 10 and 11 are the purchases at 330 s and 360 s, so the gap runs from 300 s to 390 s.
  // Its 90 s outlast the 60 s from 3540 s to the end.
  purchases.erase(purchases.begin() + 10, purchases.begin() + 12);  // 330 to 420 s without one
  purchases.pop_back();                                             // and the last 60 s
  PacingReport r(t, purchases, {}, {}, 3600.0, shipped());
  EXPECT_DOUBLE_EQ(r.longestWait(3600.0), 90.0);
  EXPECT_DOUBLE_EQ(r.longestWait(400.0), 90.0) << "the gap is cut by the window";
  EXPECT_FALSE(goal(r, "longest wait").met);
  EXPECT_DOUBLE_EQ(PacingReport(t, {}, {}, {}, 3600.0, shipped()).longestWait(3600.0), 3600.0)
      << "nothing bought";
}

// A figure beyond the run's end, or a level not reached, comes back as nullopt and not as zero.
// Income after one hour is 60 because row 60 carries an income of 60.
TEST(PacingReportTest, GoalsOutsideTheRunAreNotJudged) {
  PacingReport r(steadyRun(60), {}, {{1, 0.0}, {5, 400.0}}, {}, 3600.0, shipped());
  EXPECT_TRUE(goal(r, "longest wait").judged);
  EXPECT_FALSE(goal(r, "income per second grows").judged) << "a day is not played";
  EXPECT_FALSE(goal(r, "estates' share").judged) << "no hour after the first";
  EXPECT_EQ(r.timeToLevel(5), 400.0);
  EXPECT_EQ(r.timeToLevel(10), std::nullopt);
  EXPECT_EQ(r.incomeAfterHours(1), 60.0);
  EXPECT_EQ(r.incomeAfterHours(8), std::nullopt);
}

TEST(PacingReportTest, FlatIncomeSlowPaybackAndGiftsMissTheirGoals) {
  auto t = steadyRun(180, 60.0);  // gifts as large as earnings: a share of exactly 50 %
  {
    PacingReport r(t, {}, {}, {{3, 3000.0}}, 180 * 60.0, shipped());
    EXPECT_TRUE(goal(r, "income per second grows").met);
    EXPECT_TRUE(goal(r, "best purchase").met);
    EXPECT_TRUE(goal(r, "estates' share").met) << "half is enough";
    EXPECT_TRUE(goal(r, "level-20 floor").met);
  }
  {
    // A booster's lump sum is no estate earning: with it the estates fall below half.
    TimelineRecorder lumps = t;
    TimelineRecorder withLumps;
    for (auto row : lumps.rows()) {
      // Earnings and gifts tie exactly, so a single coin tips the share below half. Minute 150 is
      // used because the share leaves out the first hour.
      if (row.minute == 150) row.boosters = 1.0;
      withLumps.add(row);
    }
    PacingReport r(withLumps, {}, {}, {{3, 3000.0}}, 180 * 60.0, shipped());
    EXPECT_FALSE(goal(r, "estates' share").met);
  }
  TimelineRecorder worse;
  for (auto row : t.rows()) {
    // Minute 60 already has an income of 60, so hour 2 starts and ends at the same value while
    // hours 1 and 3 still rise.
    if (row.minute > 60 && row.minute <= 120) row.income = 60.0;  // flat through hour 2
    if (row.minute == 30) row.bestPayback = std::numeric_limits<double>::infinity();
    if (row.minute == 150) row.gifts = 200.0;
    worse.add(row);
  }
  PacingReport r(worse, {}, {}, {}, 180 * 60.0, shipped());
  EXPECT_FALSE(goal(r, "income per second grows").met);
  EXPECT_EQ(goal(r, "income per second grows").measured, "flat or falling in 1 h span 2 (to 2:00:00)");
  EXPECT_FALSE(goal(r, "best purchase").met) << "nothing on offer is the worst payback";
  EXPECT_FALSE(goal(r, "estates' share").met);
  EXPECT_TRUE(goal(r, "level-20 floor").judged) << "its hour is over";
  EXPECT_FALSE(goal(r, "level-20 floor").met) << "the floor did not come within it";
  EXPECT_FALSE(r.allJudgedMet());
}

}  // namespace
}  // namespace eb
