/*
 * Keeps one record per play session and reports them as CSV, JSON and a table by day. begin()
 * appends a record and notes the running totals of purchases, levels and offers; end() subtracts
 * those starting points from the new totals to get what the session itself brought. The two must
 * be called in turn, with purchase totals that do not shrink in between. The reports only read the
 * list, so a session still open appears with zeros for what end() fills in.
 */
#include "sim/SessionRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace eb {

namespace {

std::string minutes(double m) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3g min", m);
  return b;
}

}  // namespace

void SessionRecorder::begin(double now, std::size_t purchases, int level, double income, double awayBefore,
                            std::size_t offersSoFar) {
  Session s;
  // Day and place follow from how many sessions came before, not from the clock: at 6 a day, the
  // seventh finds 6 in the list and becomes day 2, session 1.
  s.day = static_cast<int>(sessions_.size()) / perDay_ + 1;
  s.index = static_cast<int>(sessions_.size()) % perDay_ + 1;
  s.start = now;
  s.incomeAtStart = income;
  s.awayBefore = awayBefore;
  sessions_.push_back(s);
  purchasesAtStart_ = purchases;
  levelAtStart_ = level;
  offersAtStart_ = offersSoFar;
  open_ = true;
}

void SessionRecorder::end(double now, std::size_t purchases, int level, const std::vector<double>& offers) {
  // An end without a begin, or a second end, changes nothing.
  if (!open_ || sessions_.empty()) return;
  Session& s = sessions_.back();
  s.end = now;
  s.purchases = purchases - purchasesAtStart_;
  s.levels = level - levelAtStart_;
  for (std::size_t i = offersAtStart_; i < offers.size(); ++i) s.offer += offers[i];
  // An offer of 6000 coins against 10 coins a second is 6000 / 600 = 10 minutes; without income
  // the figure is 0, which avoids a division by zero.
  s.offerMinutes = s.incomeAtStart > 0.0 ? s.offer / (s.incomeAtStart * 60.0) : 0.0;
  open_ = false;
}

std::vector<int> SessionRecorder::purchasesPerSession() const {
  std::vector<int> out;
  for (const Session& s : sessions_) out.push_back(static_cast<int>(s.purchases));
  return out;
}

void SessionRecorder::writeCsv(std::ostream& out) const {
  out << "day,session,start_s,end_s,away_before_s,purchases,levels,offline_offer,income_per_s,offer_"
         "minutes\n";
  // The default of 6 digits would write 1234567 as 1.23457e+06. The setting stays on the caller's
  // stream afterwards.
  out.precision(15);
  for (const Session& s : sessions_)
    out << s.day << ',' << s.index << ',' << s.start << ',' << s.end << ',' << s.awayBefore << ','
        << s.purchases << ',' << s.levels << ',' << s.offer << ',' << s.incomeAtStart << ',' << s.offerMinutes
        << '\n';
}

std::string SessionRecorder::text() const {
  std::ostringstream out;
  if (sessions_.empty()) return "";
  out << "Sessions (" << perDay_ << " a day; the offline offer in minutes of the income it comes back to)\n";
  out << "  day  fewest purchases  levels  offer after the night  offer after a gap (median)\n";
  const int days = sessions_.back().day;
  for (int d = 1; d <= days; ++d) {
    // The largest std::size_t, so the day's first session replaces it; days are numbered without
    // gaps, so each has one.
    std::size_t fewest = static_cast<std::size_t>(-1);
    int levels = 0;
    double night = -1.0;
    std::vector<double> gaps;
    for (const Session& s : sessions_) {
      if (s.day != d) continue;
      fewest = std::min(fewest, s.purchases);
      levels += s.levels;
      // A day's first session follows the night, except on day 1; the others count as gaps if
      // there was time away.
      if (s.index == 1 && s.day > 1)
        night = s.offerMinutes;
      else if (s.awayBefore > 0.0)
        gaps.push_back(s.offerMinutes);
    }
    std::sort(gaps.begin(), gaps.end());
    char line[160];
    // With an even count this is the upper of the two middle values: of 4 gaps, the third.
    const double gap = gaps.empty() ? -1.0 : gaps[gaps.size() / 2];
    char nightText[32] = "-";
    char gapText[32] = "-";
    if (night >= 0.0) std::snprintf(nightText, sizeof nightText, "%.3g min", night);
    if (gap >= 0.0) std::snprintf(gapText, sizeof gapText, "%.3g min", gap);
    std::snprintf(line, sizeof line, "  %3d  %16zu  %6d  %21s  %26s\n", d, fewest, levels, nightText,
                  gapText);
    out << line;
  }
  const auto [first, last] = offerFall();
  if (first > 0.0) {
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.3g", last / first);
    out << "  the offline offer after the night goes from " << minutes(first) << " of income (day 2) to "
        << minutes(last) << " (day " << days << "), x" << ratio << '\n';
  }
  return out.str();
}

std::pair<double, double> SessionRecorder::offerFall() const {
  double first = 0.0;
  double last = 0.0;
  for (const Session& s : sessions_) {
    // Only first sessions from day 2 on follow a night. A run of one day leaves both figures at 0,
    // and text() then prints no ratio.
    if (s.index != 1 || s.day < 2) continue;
    if (first == 0.0) first = s.offerMinutes;
    last = s.offerMinutes;
  }
  return {first, last};
}

std::string SessionRecorder::json() const {
  nlohmann::ordered_json out = nlohmann::json::array();
  for (const Session& s : sessions_)
    out.push_back({{"day", s.day},
                   {"session", s.index},
                   {"start_s", s.start},
                   {"end_s", s.end},
                   {"purchases", s.purchases},
                   {"levels", s.levels},
                   {"offline_offer", s.offer},
                   {"offer_minutes", s.offerMinutes}});
  return out.dump();
}

}  // namespace eb
