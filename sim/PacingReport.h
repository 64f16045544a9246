#pragma once
// The pacing figures of a run and its goals. The goals come from the goals file (BalanceGoals,
// assets/balance/goals.json), each judged by GoalJudge: met or missed with the measured value,
// or not judged when the run is not the one it is for or ends before its window does. Runs of
// more than one span also get the long run's figures (LongRunFigures).
#include "sim/BalanceGoals.h"
#include "sim/GoalJudge.h"
#include "sim/SimOptions.h"
#include "sim/TimelineRecorder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class PacingReport {
 public:
  using Goal = GoalResult;

  // The timeline is copied. purchaseTimes in game seconds, in order; levelTimes and floorTimes
  // map a level or floor count to the game second it was first reached; played is the run's
  // game seconds; options name the run the goals are judged for; sessionPurchases holds the
  // purchases of each session of a session run.
  PacingReport(const TimelineRecorder& timeline, const std::vector<double>& purchaseTimes,
               const std::map<int, double>& levelTimes, const std::map<int, double>& floorTimes,
               double played, const BalanceGoals& goals, const SimOptions& options = {},
               std::vector<int> sessionPurchases = {});

  std::optional<double> timeToLevel(int level) const;
  const std::map<int, double>& floorTimes() const { return floorTimes_; }
  // When the building had all its floors.
  std::optional<double> completeAt() const;
  // Longest gap between purchases (the start and the window's end count as ends of gaps).
  double longestWait(double windowEnd) const;
  std::optional<double> incomeAfterHours(int hours) const;
  const std::vector<Goal>& goals() const { return goals_; }
  bool allJudgedMet() const;

  // summary.json's "pacing", "long_run" and "goals" members, as JSON text.
  std::string json() const;
  // The lines the terminal ends with.
  std::string text() const;

  // 3725 -> "1:02:05".
  static std::string clock(double seconds);

 private:
  void judge(const BalanceGoals& goals, const SimOptions& options);

  TimelineRecorder timeline_;  // a copy: the report outlives the run that made it
  std::vector<double> purchases_;
  std::map<int, double> levelTimes_;
  std::map<int, double> floorTimes_;
  double played_ = 0.0;
  std::vector<int> sessionPurchases_;
  std::vector<Goal> goals_;
};

}  // namespace eb
