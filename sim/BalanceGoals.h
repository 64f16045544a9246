#pragma once
// The pacing goals a balance run is judged by, read from a data file the designer edits
// (assets/balance/goals.json). Each goal is one kind of measure with its window and limits; the
// file is checked when loaded: an unknown kind or field, a missing limit or a window that ends
// before it starts is an error naming the goal.
#include <optional>
#include <string>
#include <vector>

namespace eb {

struct BalanceGoal {
  enum class Kind {
    LongestWait,        // the longest gap between purchases in the window
    FloorBy,            // `floor` floors within `within` hours
    IncomeGrows,        // income at each span's end above the one before
    Payback,            // share of minutes whose best purchase pays back within the limit
    EstatesShare,       // estates' share of each span's coins
    CompleteNotBefore,  // the building complete no sooner than `hours`
    LevelsPerSpan,      // levels gained in each span from `fromLevel` on
    PriceBelowCeiling,  // no price at the largest 64-bit value
    ShownDigits,        // digits of the longest amount on screen
    SessionPurchases,   // purchases in every session of a session run
  };

  std::string id;
  std::string text;
  Kind kind = Kind::LongestWait;
  double fromHours = 0.0;
  std::optional<double> toHours;  // none: to the end of the run (or `untilComplete`)
  bool untilComplete = false;
  double spanHours = 1.0;
  // Limits: `under` is strict, `atMost` and `atLeast` are not.
  std::optional<double> under;
  std::optional<double> atMost;
  std::optional<double> atLeast;
  double share = 1.0;  // Payback: the share of minutes that must pay back within the limit
  int floor = 0;       // FloorBy
  double withinHours = 0.0;
  double hours = 0.0;  // CompleteNotBefore
  int fromLevel = 0;   // LevelsPerSpan
  // The run it is for.
  std::string strategy = "greedy";
  std::string adverts = "skip";
  double taps = 0.0;
  unsigned seed = 1;
  bool sessions = false;  // for a session run (--sessions); otherwise for continuous play

  // Whether `value` is within the limits.
  bool within(double value) const;
  // The limits as words: "under 60", "40 to 300".
  std::string limits() const;
};

class BalanceGoals {
 public:
  // nullopt with the reason in error.
  static std::optional<BalanceGoals> load(const std::string& path, std::string& error);
  static std::optional<BalanceGoals> parse(const std::string& text, std::string& error);

  const std::vector<BalanceGoal>& goals() const { return goals_; }

 private:
  std::vector<BalanceGoal> goals_;
};

}  // namespace eb
