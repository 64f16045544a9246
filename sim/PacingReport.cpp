/*
 * Turns the recorded course of one run into pacing figures and goal verdicts, then renders both as
 * JSON or as terminal lines. The constructor copies the run's data and judges the goals at once,
 * so the verdicts are fixed before a caller can ask for them. The other figures are worked out
 * from those copies on each call, and json() and text() share the same lookups, which keeps their
 * numbers in agreement. A figure the run did not reach travels as nullopt and becomes null in the
 * JSON or a phrase in the text.
 */
#include "sim/PacingReport.h"

#include "game/core/SaveGuard.h"
#include "sim/LongRunFigures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace eb {

namespace {

constexpr int kLevels[] = {5, 10, 20, 50};
constexpr int kIncomeHours[] = {1, 8, 24};
constexpr double kHour = 3600.0;

std::string seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f s", s);
  return buffer;
}

}  // namespace

PacingReport::PacingReport(const TimelineRecorder& timeline, const std::vector<double>& purchaseTimes,
                           const std::map<int, double>& levelTimes, const std::map<int, double>& floorTimes,
                           double played, const BalanceGoals& goals, const SimOptions& options,
                           std::vector<int> sessionPurchases)
    : timeline_(timeline),
      purchases_(purchaseTimes),
      levelTimes_(levelTimes),
      floorTimes_(floorTimes),
      played_(played),
      sessionPurchases_(std::move(sessionPurchases)) {
  // Has to wait until the members hold their copies, because judge() reads the members and not the
  // arguments.
  judge(goals, options);
}

std::optional<double> PacingReport::completeAt() const {
  const auto it = floorTimes_.find(SaveGuard::kMaxFloors);
  if (it == floorTimes_.end()) return std::nullopt;
  return it->second;
}

std::string PacingReport::clock(double s) {
  if (!std::isfinite(s)) return "never";
  // Rounds to whole seconds before splitting, so 59.6 gives 0:01:00 and not a 60 in the seconds
  // place.
  const auto total = static_cast<long long>(std::llround(s));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buffer;
}

std::optional<double> PacingReport::timeToLevel(int level) const {
  // Takes the first recorded level at or above the one asked for, so a level that was jumped over
  // still gets a time: with entries for 4 and 6, level 5 answers with the time of 6.
  auto it = levelTimes_.lower_bound(level);
  if (it == levelTimes_.end()) return std::nullopt;
  return it->second;
}

// The window is cut at the time played, so hours that were not simulated do not count as waiting.
// With purchases at 100 and 400, 1000 s played and a window of 3600, the gaps are 100, 300 and
// 600, and the result is 600.
double PacingReport::longestWait(double windowEnd) const {
  const double end = std::min(windowEnd, played_);
  double previous = 0.0;
  double longest = 0.0;
  for (double t : purchases_) {
    // Stopping here relies on the purchase times being in ascending order.
    if (t > end) break;
    longest = std::max(longest, t - previous);
    previous = t;
  }
  return std::max(longest, end - previous);
}

std::optional<double> PacingReport::incomeAfterHours(int hours) const {
  const auto* row = timeline_.atMinute(hours * 60);
  if (row == nullptr) return std::nullopt;
  return row->income;
}

bool PacingReport::allJudgedMet() const {
  // Goals that were not judged do not stand in the way, and an empty list gives true.
  return std::all_of(goals_.begin(), goals_.end(), [](const Goal& g) { return !g.judged || g.met; });
}

void PacingReport::judge(const BalanceGoals& goals, const SimOptions& options) {
  RunRecord run;
  run.timeline = &timeline_;
  run.purchases = &purchases_;
  run.levelTimes = &levelTimes_;
  run.floorTimes = &floorTimes_;
  run.played = played_;
  run.completeAt = completeAt();
  run.sessionPurchases = sessionPurchases_;
  goals_.clear();
  for (const BalanceGoal& g : goals.goals()) goals_.push_back(GoalJudge::judge(g, run, options));
}

std::string PacingReport::json() const {
  nlohmann::ordered_json pacing;
  nlohmann::ordered_json levels;
  for (int l : kLevels) {
    auto t = timeToLevel(l);
    levels[std::to_string(l)] = t ? nlohmann::json(*t) : nlohmann::json(nullptr);
  }
  pacing["time_to_level_s"] = levels;
  nlohmann::ordered_json floors;
  for (const auto& [count, t] : floorTimes_) floors[std::to_string(count)] = t;
  pacing["time_to_floor_s"] = floors;
  pacing["longest_wait_first_hour_s"] = longestWait(kHour);
  pacing["longest_wait_first_day_s"] = longestWait(24 * kHour);
  nlohmann::ordered_json income;
  for (int h : kIncomeHours) {
    auto v = incomeAfterHours(h);
    income[std::to_string(h) + "h"] = v ? nlohmann::json(*v) : nlohmann::json(nullptr);
  }
  pacing["coins_per_second_after"] = income;
  const auto complete = completeAt();
  pacing["complete_s"] = complete ? nlohmann::json(*complete) : nlohmann::json(nullptr);
  // Starts as an array so that a run without goals writes [] and not null.
  nlohmann::ordered_json goals = nlohmann::json::array();
  for (const auto& g : goals_)
    goals.push_back({{"id", g.id},
                     {"goal", g.name},
                     {"expected", g.expected},
                     {"measured", g.measured},
                     {"judged", g.judged},
                     {"met", g.met}});
  nlohmann::ordered_json out;
  out["pacing"] = pacing;
  // The figures arrive as JSON text and are parsed back, so they nest as JSON and not as a quoted
  // string; text that is not valid JSON would throw here.
  out["long_run"] = nlohmann::ordered_json::parse(
      LongRunFigures(timeline_, purchases_, levelTimes_, complete, played_).json());
  out["goals"] = goals;
  return out.dump(2);
}

std::string PacingReport::text() const {
  std::ostringstream out;
  out << "Pacing\n";
  for (int l : kLevels) {
    auto t = timeToLevel(l);
    out << "  level " << l << ": " << (t ? clock(*t) : std::string("not reached")) << '\n';
  }
  for (const auto& [count, t] : floorTimes_) out << "  floor " << count << ": " << clock(t) << '\n';
  out << "  longest wait between purchases: first hour " << seconds(longestWait(kHour)) << ", first day "
      << seconds(longestWait(24 * kHour)) << '\n';
  for (int h : kIncomeHours) {
    auto v = incomeAfterHours(h);
    out << "  coins per second after " << h << " h: ";
    if (v) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.0f", *v);
      out << buffer << '\n';
    } else {
      out << "not reached\n";
    }
  }
  const auto complete = completeAt();
  out << "  building complete (" << SaveGuard::kMaxFloors
      << " floors): " << (complete ? clock(*complete) : std::string("not yet")) << '\n';
  out << LongRunFigures(timeline_, purchases_, levelTimes_, complete, played_).text();
  out << "Goals\n";
  // The three marks are each four characters wide, which keeps the goal ids in one column; blanks
  // mean not judged.
  for (const auto& g : goals_)
    out << "  ["
        << (!g.judged ? "    "
            : g.met   ? " ok "
                      : "MISS")
        << "] " << g.id << " " << g.name << ": " << g.measured << " (goal " << g.expected << ")\n";
  return out.str();
}

}  // namespace eb
