/*
 * Condenses a run's minute rows into figures per span of fixed length, plus the largest price and
 * the longest amount on screen over the whole stretch. The constructor does all the counting, and
 * text() and json() only format what it stored. Levels gained and longest waits come from
 * GoalJudge, so they are counted the same way as in the goals.
 */
#include "sim/LongRunFigures.h"

#include "sim/GoalJudge.h"
#include "sim/PacingReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace eb {

namespace {

constexpr double kHalfHour = 1800.0;

// Takes a copy because sorting must not disturb the caller's list. There is no interpolation: of 4
// values, 0.5 picks the third. Infinite values sort to the end and can be the answer.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

std::string number(const char* pattern, double v) {
  char b[48];
  if (!std::isfinite(v)) return "inf";
  std::snprintf(b, sizeof b, pattern, v);
  return b;
}

}  // namespace

LongRunFigures::LongRunFigures(const TimelineRecorder& timeline, const std::vector<double>& purchases,
                               const std::map<int, double>& levelTimes, std::optional<double> completeAt,
                               double played, double spanHours)
    : spanHours_(spanHours) {
  // Once the run is complete, later minutes are left out, as they would only dilute the figures.
  const double end = completeAt ? std::min(*completeAt, played) : played;
  const double span = spanHours * 3600.0;
  const auto& rows = timeline.rows();
  for (const auto& row : rows) {
    // Stopping here relies on rows being in time order.
    if (row.time > end + 1.0) break;
    if (row.largestPrice > largestPrice_) {
      largestPrice_ = row.largestPrice;
      largestPriceMinute_ = row.minute;
    }
    if (row.shownDigits > shownDigits_) {
      shownDigits_ = row.shownDigits;
      shownMinute_ = row.minute;
      shownText_ = row.shownText;
    }
  }
  double startIncome = 0.0;
  // spanHours must be above 0 or the loop would not advance. The last span may be short: 5 hours
  // in spans of 2 give 0-2, 2-4 and 4-5. Stopping a second early avoids a sliver: an end at 7200.5
  // s adds no span from 7200 s.
  for (double from = 0.0; from < end - 1.0; from += span) {
    Span s;
    s.from = from;
    s.to = std::min(from + span, end);
    s.levels = GoalJudge::levelAt(levelTimes, s.to) - GoalJudge::levelAt(levelTimes, s.from);
    std::vector<double> paybacks;
    for (const auto& row : rows) {
      if (row.time <= s.from) continue;
      if (row.time > s.to + 1.0) break;
      paybacks.push_back(row.bestPayback);
      // Overwritten by each row, so the span keeps the income of its last minute, not an average.
      s.income = row.income;
    }
    const auto within =
        std::count_if(paybacks.begin(), paybacks.end(), [](double p) { return p <= kHalfHour; });
    // Minutes with an infinite payback stay in the total and so lower the share.
    s.withinHalfHour =
        paybacks.empty() ? 0.0 : static_cast<double>(within) / static_cast<double>(paybacks.size());
    s.medianPayback = quantile(paybacks, 0.5);
    s.payback95 = quantile(paybacks, 0.95);
    // 0 means there is nothing to compare with, as in the first span; text() then prints a dash.
    // From 50 to 120 gives 2.4.
    s.growth = startIncome > 0.0 ? s.income / startIncome : 0.0;
    s.longestWait = GoalJudge::longestWait(purchases, s.from, s.to);
    startIncome = s.income;
    spans_.push_back(s);
  }
}

std::string LongRunFigures::text() const {
  std::ostringstream out;
  // A single span has no earlier one to compare with, so the table is left out; json() still
  // writes it.
  if (spans_.size() < 2) return "";
  out << "Long run, " << number("%g", spanHours_) << "-hour spans"
      << " (payback: share of minutes within 30 min, median, 95th percentile)\n";
  out << "  span          levels  income/s   growth  payback<=30m   median    95th  longest wait\n";
  for (const Span& s : spans_) {
    char line[200];
    const std::string hours = number("%.0f", s.from / 3600.0) + "-" + number("%.0f", s.to / 3600.0) + " h";
    // The temporary strings behind c_str() live until the end of this statement, long enough for
    // the call.
    std::snprintf(line, sizeof line, "  %-12s %7d  %9.3g  %6s  %10.1f %%  %7s  %7s  %8.0f s\n", hours.c_str(),
                  s.levels, s.income, s.growth > 0.0 ? number("x%.2f", s.growth).c_str() : "-",
                  s.withinHalfHour * 100.0, (number("%.0f", s.medianPayback) + " s").c_str(),
                  (number("%.0f", s.payback95) + " s").c_str(), s.longestWait);
    out << line;
  }
  out << "  largest price on offer: " << number("%.4g", largestPrice_) << " (minute " << largestPriceMinute_
      << "); longest amount on screen: " << shownDigits_ << " digits";
  if (!shownText_.empty()) out << " (\"" << shownText_ << "\", minute " << shownMinute_ << ")";
  out << '\n';
  return out.str();
}

std::string LongRunFigures::json() const {
  nlohmann::ordered_json out;
  out["span_hours"] = spanHours_;
  nlohmann::ordered_json spans = nlohmann::json::array();
  // JSON has no infinity, so paybacks that are not finite are written as null.
  for (const Span& s : spans_)
    spans.push_back(
        {{"from_s", s.from},
         {"to_s", s.to},
         {"levels", s.levels},
         {"income_per_s", s.income},
         {"growth", s.growth},
         {"payback_within_30min", s.withinHalfHour},
         {"payback_median_s", std::isfinite(s.medianPayback) ? nlohmann::json(s.medianPayback) : nullptr},
         {"payback_95th_s", std::isfinite(s.payback95) ? nlohmann::json(s.payback95) : nullptr},
         {"longest_wait_s", s.longestWait}});
  out["spans"] = spans;
  out["largest_price"] = largestPrice_;
  out["largest_price_minute"] = largestPriceMinute_;
  out["shown_digits"] = shownDigits_;
  out["shown_text"] = shownText_;
  // dump() throws on strings that are not valid UTF-8, so the shown text has to be.
  return out.dump();
}

}  // namespace eb
