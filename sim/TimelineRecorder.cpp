/*
 * Keeps the minute rows of a run and writes them as CSV. The type names set the number of columns
 * and each row's lists are fitted to them, so names and lists must share one order. Rows are found
 * by position, not by their stored minute.
 */
#include "sim/TimelineRecorder.h"

#include <cmath>
#include <ostream>

namespace eb {

namespace {

// Estate names hold spaces; CSV columns are plain words.
std::string column(const std::string& name) {
  // "Flat A,B" becomes "Flat_A_B", so a name cannot split its column.
  std::string out;
  for (char c : name) out += (c == ' ' || c == ',') ? '_' : c;
  return out;
}

void number(std::ostream& out, double v) {
  if (std::isinf(v))
    out << "inf";
  else
    out << v;
}

}  // namespace

// Minute 1 is rows_[0]; with three rows, minutes 0 and 4 both give nullptr.
const TimelineRecorder::Row* TimelineRecorder::atMinute(int m) const {
  if (m < 1 || static_cast<std::size_t>(m) > rows_.size()) return nullptr;
  return &rows_[static_cast<std::size_t>(m) - 1];
}

void TimelineRecorder::writeCsv(std::ostream& out) const {
  out << "minute,game_s,coins,income_per_s,level,level_progress,floors,managers,boosters_used,purchases,"
         "since_last_purchase_s,best_payback_s,earned,gifts,boosters,spent,away";
  for (const auto& n : names_) out << ',' << column(n) << "_count";
  for (const auto& n : names_) out << ',' << column(n) << "_level";
  for (const auto& n : names_) out << ',' << column(n) << "_income";
  out << ",booster_UtilitiesBills_level,booster_Manager_level,booster_TVAdvertisement_level";
  out << ",largest_price,shown_digits";
  out << '\n';
  // The default six digits would write 1234567 as 1.23457e+06.
  out.precision(15);
  for (const Row& r : rows_) {
    out << r.minute << ',' << r.time << ',' << r.coins << ',' << r.income << ',' << r.level << ','
        << r.levelRatio << ',' << r.floors << ',' << r.managers << ',' << r.boostersUsed << ',' << r.purchases
        << ',' << r.sinceLastPurchase << ',';
    number(out, r.bestPayback);
    out << ',' << r.earned << ',' << r.gifts << ',' << r.boosters << ',' << r.spent << ','
        << (r.away ? 1 : 0);
    // A row with a shorter list is filled with zeros, which keeps every later value under its
    // heading.
    for (std::size_t i = 0; i < names_.size(); ++i) out << ',' << (i < r.estates.size() ? r.estates[i] : 0);
    for (std::size_t i = 0; i < names_.size(); ++i) out << ',' << (i < r.levels.size() ? r.levels[i] : 0);
    for (std::size_t i = 0; i < names_.size(); ++i)
      out << ',' << (i < r.incomeByType.size() ? r.incomeByType[i] : 0.0);
    for (std::size_t i = 0; i < 3; ++i) out << ',' << (i < r.boosterLevels.size() ? r.boosterLevels[i] : 0);
    out << ',' << r.largestPrice << ',' << r.shownDigits;
    out << '\n';
  }
}

}  // namespace eb
