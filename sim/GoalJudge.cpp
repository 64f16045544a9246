/*
 * Measures one balance goal against a recorded run and fills in the expected text, the measured
 * text and the two flags judged and met. The run's settings are checked first, then the goal's
 * hours become a window in game seconds, and a switch on the goal's kind scans the minute rows,
 * purchase times, level times or floor times it needs. The flags are to be read together: met
 * alone can be true for a run that has not yet played long enough to prove it.
 */
#include "sim/GoalJudge.h"

#include "sim/PacingReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace eb {

namespace {

using Kind = BalanceGoal::Kind;
constexpr double kHour = 3600.0;
constexpr double kSlack = 1.0;  // a run that stops a frame short of an hour reached it
// The largest 64-bit price as the bot reads it (a double): the ceiling of level-based prices.
constexpr double kPriceCeiling = 18446744073709551615.0;

// The pattern must take exactly one double. Text beyond 63 characters is cut off.
std::string format(const char* pattern, double v) {
  char b[64];
  std::snprintf(b, sizeof b, pattern, v);
  return b;
}

// A payback can be infinite when no purchase would add income; that prints as words, not as a
// number.
std::string seconds(double s) {
  return std::isfinite(s) ? format("%.0f s", s) : std::string("nothing on offer");
}

// Where the goal's window ends in this run, and whether the run got there.
struct Window {
  double from = 0.0;
  double to = 0.0;
  bool over = false;
};

// untilComplete takes precedence over toHours. A goal of 0 to 10 h on a run of 6 h gives to =
// 21600 and over = false, so the part played can be measured without passing for the whole.
Window windowOf(const BalanceGoal& g, const RunRecord& r) {
  Window w;
  w.from = g.fromHours * kHour;
  if (g.untilComplete) {
    w.to = r.completeAt ? *r.completeAt : r.played;
    w.over = r.completeAt.has_value();
  } else if (g.toHours) {
    w.to = std::min(*g.toHours * kHour, r.played);
    w.over = r.played >= *g.toHours * kHour - kSlack;
  } else {
    w.to = r.played;
    // An open-ended window ends wherever the run stops, so it is over by definition.
    w.over = true;
  }
  return w;
}

std::string runOf(const BalanceGoal& g) {
  std::string out = g.strategy + ", adverts " + (g.adverts == "watch" ? "watched" : "skipped");
  if (g.taps > 0.0) out += format(", %g taps/s", g.taps);
  return out + ", seed " + std::to_string(g.seed) + (g.sessions ? ", in sessions" : ", played through");
}

bool isFor(const BalanceGoal& g, const SimOptions& o) {
  // A played-through goal needs a run with neither sessions per day nor a schedule.
  const bool play = g.sessions ? o.sessionsPerDay > 0 : o.sessionsPerDay == 0 && o.schedule.empty();
  return play && g.strategy == o.strategy && (g.adverts == "watch") == o.watchAdverts &&
         g.taps == o.tapsPerSecond && g.seed == o.seed;
}

std::string windowText(const BalanceGoal& g) {
  std::string to = g.untilComplete ? std::string("complete")
                   : g.toHours     ? format("%g h", *g.toHours)
                                   : "the end";
  return format("%g h", g.fromHours) + " to " + to;
}

}  // namespace

// Purchases must be in ascending order, since the scan stops at the first one past the end.
// Purchases at 100 and 400 in a window of 0 to 600 leave gaps of 100, 300 and 200, so the answer
// is 300. With no purchase inside, it is the whole window.
double GoalJudge::longestWait(const std::vector<double>& purchases, double from, double to) {
  double previous = from;
  double longest = 0.0;
  for (double t : purchases) {
    if (t <= from) continue;
    if (t > to) break;
    longest = std::max(longest, t - previous);
    previous = t;
  }
  return std::max(longest, to - previous);
}

int GoalJudge::longestAmount(const std::string& text) {
  int longest = 0;
  int digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    if (digit) {
      longest = std::max(longest, ++digits);
      continue;
    }
    // A separator joins only when a digit stands on both sides, so "1.5K" counts 2 digits, while
    // the comma in "12, 345" ends the first amount and the answer is 3.
    const bool joins = (c == ',' || c == '.') && digits > 0 && i + 1 < text.size() && text[i + 1] >= '0' &&
                       text[i + 1] <= '9';
    if (!joins) digits = 0;
  }
  return longest;
}

// The map is ordered by level, and the early stop relies on the times rising with it. With level 2
// at 60 s and level 3 at 200 s, the level at 100 s is 2.
int GoalJudge::levelAt(const std::map<int, double>& levelTimes, double t) {
  int level = 0;
  for (const auto& [l, when] : levelTimes) {
    if (when > t) break;
    level = l;
  }
  return level;
}

GoalResult GoalJudge::judge(const BalanceGoal& g, const RunRecord& r, const SimOptions& o) {
  GoalResult out;
  out.id = g.id;
  out.name = g.text;
  if (!isFor(g, o)) {
    // Judged as if it were (for the words of its goal), then set aside.
    SimOptions as = o;
    // The copy is given the values isFor() compares, so the inner call passes that check and the
    // recursion goes one step deep.
    as.sessionsPerDay = g.sessions ? 1 : 0;
    as.schedule.clear();
    as.strategy = g.strategy;
    as.watchAdverts = g.adverts == "watch";
    as.tapsPerSecond = g.taps;
    as.seed = g.seed;
    out = judge(g, r, as);
    // Just the id, name and expected text are kept; the verdict would be about another kind of
    // run.
    out.judged = false;
    out.met = false;
    out.measured = "for " + runOf(g);
    return out;
  }
  const Window w = windowOf(g, r);
  // The timeline is read before the switch, so it must be set for every kind of goal. The other
  // pointers are needed by the kinds that follow them.
  const auto& rows = r.timeline->rows();
  switch (g.kind) {
    case Kind::LongestWait: {
      const double wait = longestWait(*r.purchases, w.from, w.to);
      out.expected = g.limits() + " s";
      out.measured = seconds(wait) + (w.over ? "" : " so far");
      out.met = g.within(wait);
      // More play can only lengthen the longest wait, so an upper limit once passed stays passed.
      // A pass has to wait for the end of the window.
      out.judged = w.over || !out.met;
      break;
    }
    case Kind::FloorBy: {
      const auto it = r.floorTimes->find(g.floor);
      const bool reached = it != r.floorTimes->end() && it->second <= g.withinHours * kHour;
      out.expected =
          "floor " + std::to_string(g.floor) + " within " + PacingReport::clock(g.withinHours * kHour);
      out.measured = it != r.floorTimes->end() ? PacingReport::clock(it->second) : "not yet";
      out.met = reached;
      // Reaching the floor in time settles the goal at once; otherwise it stays open until the
      // deadline has been played. A floor reached late still shows its time.
      out.judged = reached || r.played >= g.withinHours * kHour - kSlack;
      break;
    }
    case Kind::IncomeGrows: {
      const double span = g.spanHours * kHour;
      const auto* start = r.timeline->atMinute(static_cast<int>(std::lround(w.from / 60.0)));
      // A window that starts at 0 compares its first span with an income of 0, so any income at
      // all passes that span.
      double previous = start != nullptr && w.from > 0.0 ? start->income : 0.0;
      int spans = 0;
      int flat = 0;
      for (double t = w.from + span; t <= w.to + kSlack; t += span) {
        const auto* row = r.timeline->atMinute(static_cast<int>(std::lround(t / 60.0)));
        if (row == nullptr) break;
        ++spans;
        // Equal income counts as flat. The counter goes up on each flat span, but only the first
        // one writes the message.
        if (!(row->income > previous) && flat++ == 0)
          out.measured = "flat or falling in " + format("%g h", g.spanHours) + " span " +
                         std::to_string(spans) + " (to " + PacingReport::clock(t) + ")";
        // The next span is compared with this one, not with the best so far: incomes of 100, 80
        // and 90 hold one flat span.
        previous = row->income;
      }
      out.expected = "above the span before, every " + format("%g h", g.spanHours) + ", " + windowText(g);
      out.met = flat == 0;
      if (out.met) out.measured = "grew in all " + std::to_string(spans) + " spans";
      // A window to the end of the run needs two spans to tell growth from a start.
      out.judged = flat > 0 || (w.over && spans >= (g.toHours || g.untilComplete ? 1 : 2));
      break;
    }
    case Kind::Payback: {
      int minutes = 0;
      int within = 0;
      double worst = 0.0;
      int worstMinute = 0;
      std::vector<double> paybacks;
      for (const auto& row : rows) {
        // A row stamped exactly at the start belongs to the time before the window.
        if (row.time <= w.from || row.time > w.to + kSlack) continue;
        ++minutes;
        paybacks.push_back(row.bestPayback);
        if (g.within(row.bestPayback)) ++within;
        if (!(row.bestPayback <= worst)) {
          worst = row.bestPayback;
          worstMinute = row.minute;
        }
      }
      // With no minute in the window the share is 1, so an empty window is not taken for a miss,
      // and the test of minutes below keeps it from being judged.
      const double share = minutes > 0 ? static_cast<double>(within) / minutes : 1.0;
      out.expected =
          g.limits() + " s" + (g.share < 1.0 ? format(" at %g %% of minutes", g.share * 100.0) : "");
      if (g.share >= 1.0) {
        out.measured = "at worst " + seconds(worst) + " (minute " + std::to_string(worstMinute) + ")";
      } else {
        std::sort(paybacks.begin(), paybacks.end());
        // Takes the element at q times the count, rounded down and held to the last index: of 10
        // sorted values, 0.5 picks the sixth and 0.95 the tenth.
        const auto pick = [&](double q) {
          return paybacks.empty()
                     ? 0.0
                     : paybacks[std::min(paybacks.size() - 1, static_cast<std::size_t>(q * paybacks.size()))];
        };
        out.measured = format("%.1f %% of minutes", share * 100.0) + " (median " + seconds(pick(0.5)) +
                       ", 95th " + seconds(pick(0.95)) + ")";
      }
      out.met = share >= g.share - 1e-12;
      // When every minute must comply, one bad minute decides the goal early. A lower share can
      // still recover, so it waits for the end of the window.
      out.judged = (w.over && minutes > 0) || (g.share >= 1.0 && !out.met);
      break;
    }
    case Kind::EstatesShare: {
      // The loop below steps by this number, so it must be at least 1 to get ahead.
      const int spanMinutes = std::max(1, static_cast<int>(std::lround(g.spanHours * 60.0)));
      double lowest = 1.0;
      int lowestSpan = 0;
      int spans = 0;
      // Rows are taken by position, which relies on one row per minute from the start of the run,
      // without gaps. Only whole spans count: 150 minutes with spans of an hour give two.
      for (int first = static_cast<int>(std::lround(w.from / 60.0));
           static_cast<std::size_t>(first + spanMinutes) <= rows.size() &&
           (first + spanMinutes) * 60.0 <= w.to + kSlack;
           first += spanMinutes) {
        double earned = 0.0;
        double other = 0.0;
        for (int m = first; m < first + spanMinutes; ++m) {
          earned += rows[static_cast<std::size_t>(m)].earned;
          other += rows[static_cast<std::size_t>(m)].gifts + rows[static_cast<std::size_t>(m)].boosters;
        }
        ++spans;
        // A span in which nothing came in counts as a full share.
        const double s = earned + other > 0.0 ? earned / (earned + other) : 1.0;
        if (s < lowest) {
          lowest = s;
          // Numbered from 1 at the start of the run, not of the window: first = 120 with spans of
          // 60 minutes is span 3.
          lowestSpan = first / spanMinutes + 1;
        }
      }
      out.expected = format("at least %g %%", *g.atLeast * 100.0);
      out.measured =
          spans > 0 ? format("lowest %.0f %%", lowest * 100.0) + " (span " + std::to_string(lowestSpan) + ")"
                    : "";
      out.met = lowest >= *g.atLeast;
      out.judged = spans > 0;
      break;
    }
    case Kind::CompleteNotBefore: {
      out.expected = "no sooner than " + PacingReport::clock(g.hours * kHour);
      if (r.completeAt) {
        out.measured = "complete at " + PacingReport::clock(*r.completeAt);
        out.met = *r.completeAt >= g.hours * kHour;
        out.judged = true;
      } else {
        out.measured = "not complete after " + PacingReport::clock(r.played);
        // An unfinished run has not broken the goal, but that proves something only once the hours
        // have been played.
        out.met = true;
        out.judged = r.played >= g.hours * kHour - kSlack;
      }
      break;
    }
    case Kind::LevelsPerSpan: {
      out.expected = g.limits() + " levels every " + format("%g h", g.spanHours) + " from level " +
                     std::to_string(g.fromLevel);
      // lower_bound takes the first recorded level at or above fromLevel, so a missing entry for
      // that exact level does no harm.
      const auto start = r.levelTimes->lower_bound(g.fromLevel);
      if (start == r.levelTimes->end()) {
        out.measured = "level " + std::to_string(g.fromLevel) + " not reached";
        break;
      }
      const double span = g.spanHours * kHour;
      int spans = 0;
      int fewest = std::numeric_limits<int>::max();
      int most = 0;
      std::string miss;
      // Spans run from the moment the level was reached, not from the window's start. Reached at
      // 1800 s with spans of an hour, they are 1800 to 5400, 5400 to 9000 and so on.
      for (double t = start->second; t + span <= w.to + kSlack; t += span) {
        // levelAt() includes a level reached exactly at the given time, so one gained on a border
        // counts for the earlier span and not twice.
        const int gained = levelAt(*r.levelTimes, t + span) - levelAt(*r.levelTimes, t);
        ++spans;
        fewest = std::min(fewest, gained);
        most = std::max(most, gained);
        if (!g.within(gained) && miss.empty())
          miss = ", " + std::to_string(gained) + " from " + PacingReport::clock(t);
      }
      out.met = miss.empty();
      out.measured = spans > 0 ? std::to_string(fewest) + " to " + std::to_string(most) + " in " +
                                     std::to_string(spans) + " spans" + miss
                               : "no whole span yet";
      out.judged = (w.over && spans > 0) || !out.met;
      break;
    }
    case Kind::PriceBelowCeiling:
    case Kind::ShownDigits: {
      const bool price = g.kind == Kind::PriceBelowCeiling;
      double largest = 0.0;
      int minute = 0;
      std::string example;
      for (const auto& row : rows) {
        if (row.time <= w.from || row.time > w.to + kSlack) continue;
        // Both kinds look for a maximum and differ only in the value read. The strict comparison
        // below keeps the first minute that reached it.
        const double v = price ? row.largestPrice : static_cast<double>(row.shownDigits);
        if (v > largest) {
          largest = v;
          minute = row.minute;
          example = row.shownText;
        }
      }
      if (price) {
        out.expected = "below 2^64 - 1";
        out.measured = format("largest %.4g", largest) + " (minute " + std::to_string(minute) + ")";
        // 2^64 - 1 has no exact double and rounds to 2^64, as does a price saturated there, so the
        // strict comparison catches saturation.
        out.met = largest < kPriceCeiling;
      } else {
        out.expected = g.limits() + " digits";
        out.measured = format("%.0f digits", largest) + (example.empty() ? "" : " (\"" + example + "\")") +
                       " (minute " + std::to_string(minute) + ")";
        out.met = g.within(largest);
      }
      out.judged = w.over || !out.met;
      break;
    }
    case Kind::SessionPurchases: {
      out.expected = g.limits() + " every session";
      if (r.sessionPurchases.empty()) {
        out.measured = "not a session run";
        break;
      }
      // The poorest session decides. Of equal ones the earliest is named, counted from 1:
      // purchases of 4, 2 and 2 give "fewest 2 (session 2 of 3)".
      const auto fewest = std::min_element(r.sessionPurchases.begin(), r.sessionPurchases.end());
      out.measured = "fewest " + std::to_string(*fewest) + " (session " +
                     std::to_string(fewest - r.sessionPurchases.begin() + 1) + " of " +
                     std::to_string(r.sessionPurchases.size()) + ")";
      out.met = g.within(*fewest);
      out.judged = true;
      break;
    }
  }
  // EstatesShare leaves the text empty when no whole span fits.
  if (!out.judged && out.measured.empty()) out.measured = "not reached";
  return out;
}

}  // namespace eb
