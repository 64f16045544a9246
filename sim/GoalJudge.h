#pragma once
// Judges one goal of the goals file against a played run: met or missed with the measured value,
// or not judged when the run is not the one the goal is for or ends before the goal's window
// does (a miss already seen inside the played part is judged at once: it cannot be undone).
#include "sim/BalanceGoals.h"
#include "sim/SimOptions.h"
#include "sim/TimelineRecorder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eb {

struct GoalResult {
  std::string id;
  std::string name;
  std::string expected;
  std::string measured;
  bool judged = false;
  bool met = false;
};

// What a run leaves to be judged. Times in game seconds.
struct RunRecord {
  const TimelineRecorder* timeline = nullptr;
  const std::vector<double>* purchases = nullptr;  // in order
  const std::map<int, double>* levelTimes = nullptr;
  const std::map<int, double>* floorTimes = nullptr;
  double played = 0.0;
  std::optional<double> completeAt;  // all floors bought
  // Purchases of each session of a session run; empty otherwise.
  std::vector<int> sessionPurchases;
};

class GoalJudge {
 public:
  static GoalResult judge(const BalanceGoal& goal, const RunRecord& run, const SimOptions& options);
  // Longest gap between purchases within [from, to] (its ends count as ends of gaps).
  static double longestWait(const std::vector<double>& purchases, double from, double to);
  // The digits of the longest amount in a label: digits that separators (',' '.') join, whatever
  // the format; "1,061,756 / 1,636,240,500" holds amounts of 7 and 10 digits.
  static int longestAmount(const std::string& text);
  // The player's level at a time, from the times each level was reached (0 before the first).
  static int levelAt(const std::map<int, double>& levelTimes, double t);
};

}  // namespace eb
