/*
 * Turns a run's recorded figures into pacing numbers and goals. The constructor copies its inputs
 * and runs judge() at once, so the goals are fixed from then on and json() and text() only format
 * them. Both work out level times, waits and hourly incomes afresh from the copies on each call. A
 * goal carries two flags: judged says whether the run had enough to decide it, met whether the
 * target held. An unjudged goal doesn't count as a miss.
 */
#include "sim/PacingReport.h"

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
                           double played)
    : timeline_(timeline),
      purchases_(purchaseTimes),
      levelTimes_(levelTimes),
      floorTimes_(floorTimes),
      played_(played) {
  judge();
}

// Rounds to whole seconds first, so 3599.6 gives 1:00:00 and no 60 can appear in the seconds
// place. Hours aren't wrapped into days.
std::string PacingReport::clock(double s) {
  if (!std::isfinite(s)) return "never";
  const auto total = static_cast<long long>(std::llround(s));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buffer;
}

std::optional<double> PacingReport::timeToLevel(int level) const {
  // A level without an entry of its own takes the next higher one: with entries for 4 and 6, level
  // 5 gives the time of 6.
  auto it = levelTimes_.lower_bound(level);
  if (it == levelTimes_.end()) return std::nullopt;
  return it->second;
}

// Relies on ascending purchase times. With purchases at 10 and 50 and an end of 60 the gaps are
// 10, 40 and 10, so the result is 40. With no purchases it is the whole window.
double PacingReport::longestWait(double windowEnd) const {
  const double end = std::min(windowEnd, played_);
  double previous = 0.0;
  double longest = 0.0;
  for (double t : purchases_) {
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
  return std::all_of(goals_.begin(), goals_.end(), [](const Goal& g) { return !g.judged || g.met; });
}

void PacingReport::judge() {
  goals_.clear();
  {
    // The second of slack lets a run that stops just short of the hour still be judged. A shorter
    // run still gets a measured wait, taken over the time played.
    Goal g{"longest wait between purchases, first hour", "under 60 s", "", played_ >= kHour - 1.0, false};
    const double wait = longestWait(kHour);
    g.measured = seconds(wait);
    g.met = wait < 60.0;
    goals_.push_back(g);
  }
  {
    Goal g{"level-20 floor (the third)", "within 4:00:00", "", false, false};
    auto it = floorTimes_.find(3);
    const bool reached = it != floorTimes_.end() && it->second <= 4 * kHour;
    // Reaching the floor in time settles the goal early; a miss can only be called once the four
    // hours are played.
    g.judged = reached || played_ >= 4 * kHour - 1.0;
    g.met = reached;
    g.measured = it != floorTimes_.end() ? clock(it->second) : "not yet";
    goals_.push_back(g);
  }
  {
    Goal g{"income per second grows every hour, first day", "every hour above the one before", "", false,
           true};
    int hoursSeen = 0;
    int flat = 0;
    double previous = 0.0;
    for (int h = 1; h <= 24; ++h) {
      const auto* row = timeline_.atMinute(h * 60);
      if (row == nullptr) break;
      ++hoursSeen;
      // Hour 1 is compared with 0, so no income there counts as flat. Only the first flat hour is
      // named in the text.
      if (!(row->income > previous)) {
        if (flat == 0) g.measured = "flat or falling in hour " + std::to_string(h);
        ++flat;
      }
      previous = row->income;
    }
    // A single hour has no earlier one to compare with.
    g.judged = hoursSeen >= 2;
    g.met = flat == 0;
    if (flat == 0) g.measured = "grew in all " + std::to_string(hoursSeen) + " hours";
    goals_.push_back(g);
  }
  {
    Goal g{"best purchase pays back, first two hours", "under 600 s", "", false, false};
    double worst = 0.0;
    int worstMinute = 0;
    int minutes = 0;
    for (const auto& row : timeline_.rows()) {
      if (row.minute > 120) break;
      ++minutes;
      // Strict, so the earliest minute with the worst value is kept. An infinite payback beats
      // every finite one and is printed as nothing on offer.
      if (row.bestPayback > worst) {
        worst = row.bestPayback;
        worstMinute = row.minute;
      }
    }
    g.judged = minutes > 0;
    g.met = worst < 600.0;
    g.measured = "at worst " + (std::isfinite(worst) ? seconds(worst) : std::string("nothing on offer")) +
                 " (minute " + std::to_string(worstMinute) + ")";
    goals_.push_back(g);
  }
  {
    Goal g{"estates' share of coins gained, each hour after the first", "at least 50 %", "", false, true};
    double lowest = 1.0;
    int lowestHour = 0;
    const auto& rows = timeline_.rows();
    // Works by row position: hour 2 covers rows 60 to 119 and needs 120 rows, so an unfinished
    // hour is left out.
    for (int h = 2; static_cast<std::size_t>(h * 60) <= rows.size(); ++h) {
      double earned = 0.0;
      double gifts = 0.0;
      for (int m = (h - 1) * 60; m < h * 60; ++m) {
        earned += rows[static_cast<std::size_t>(m)].earned;
        gifts += rows[static_cast<std::size_t>(m)].gifts + rows[static_cast<std::size_t>(m)].boosters;
      }
      // Earning 300 beside 100 from gifts and boosters gives 0.75. An hour without coins counts as
      // a full share, which avoids dividing by zero.
      const double share = earned + gifts > 0.0 ? earned / (earned + gifts) : 1.0;
      g.judged = true;
      if (share < lowest) {
        lowest = share;
        lowestHour = h;
      }
    }
    g.met = lowest >= 0.5;
    char buffer[64];
    // Hour 0 here means that no hour fell below a full share.
    std::snprintf(buffer, sizeof buffer, "lowest %.0f %% (hour %d)", lowest * 100.0, lowestHour);
    g.measured = g.judged ? buffer : "";
    goals_.push_back(g);
  }
}

// The ordered type keeps members in the order they are added. Levels and hours that weren't
// reached are written as null, while floors list only those reached.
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
  // In a run shorter than a day this covers only the time played.
  pacing["longest_wait_first_day_s"] = longestWait(24 * kHour);
  nlohmann::ordered_json income;
  for (int h : kIncomeHours) {
    auto v = incomeAfterHours(h);
    income[std::to_string(h) + "h"] = v ? nlohmann::json(*v) : nlohmann::json(nullptr);
  }
  pacing["coins_per_second_after"] = income;
  nlohmann::ordered_json goals = nlohmann::json::array();
  for (const auto& g : goals_)
    goals.push_back({{"goal", g.name},
                     {"expected", g.expected},
                     {"measured", g.measured},
                     {"judged", g.judged},
                     {"met", g.met}});
  nlohmann::ordered_json out;
  out["pacing"] = pacing;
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
  out << "Goals\n";
  for (const auto& g : goals_)
    out << "  ["
        << (!g.judged ? "    "
            : g.met   ? " ok "
                      : "MISS")
        << "] " << g.name << ": " << g.measured << " (goal " << g.expected << ")\n";
  return out.str();
}

}  // namespace eb
