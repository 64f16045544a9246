#pragma once
// The pacing figures of a run and the goals the authored content must meet with a greedy player
// who never taps and skips adverts:
//   - the longest wait between purchases in the first hour is under 60 s;
//   - the level-20 floor (the third) comes within 4 hours;
//   - income per second grows in every game hour of the first day;
//   - the best purchase on offer pays back within 10 minutes throughout the first two hours;
//   - estates earn at least half of all coins gained in every hour after the first (gifts and
//     boosters' lump sums are the rest).
// A goal whose window the run does not reach is not judged (a one-hour run judges the first).
#include "sim/TimelineRecorder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class PacingReport {
 public:
  struct Goal {
    std::string name;
    std::string expected;
    std::string measured;
    bool judged = false;  // false: the run was too short for it
    bool met = false;
  };

  // The timeline is copied. purchaseTimes in game seconds, in order; levelTimes and floorTimes map a level or
  // floor count to the game second it was first reached; played is the run's game seconds.
  PacingReport(const TimelineRecorder& timeline, const std::vector<double>& purchaseTimes,
               const std::map<int, double>& levelTimes, const std::map<int, double>& floorTimes,
               double played);

  std::optional<double> timeToLevel(int level) const;
  const std::map<int, double>& floorTimes() const { return floorTimes_; }
  // Longest gap between purchases (the start and the window's end count as ends of gaps).
  double longestWait(double windowEnd) const;
  std::optional<double> incomeAfterHours(int hours) const;
  const std::vector<Goal>& goals() const { return goals_; }
  bool allJudgedMet() const;

  // summary.json's "pacing" and "goals" members, as JSON text.
  std::string json() const;
  // The lines the terminal ends with.
  std::string text() const;

  // 3725 -> "1:02:05".
  static std::string clock(double seconds);

 private:
  void judge();

  TimelineRecorder timeline_;  // a copy: the report outlives the run that made it
  std::vector<double> purchases_;
  std::map<int, double> levelTimes_;
  std::map<int, double> floorTimes_;
  double played_ = 0.0;
  std::vector<Goal> goals_;
};

}  // namespace eb
