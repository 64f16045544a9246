#pragma once
// The run minute by minute: one row per game minute with the wallet, the level, the building,
// every estate type's count, level and income, and how the minute's coins came in (estates,
// gifts or boosters) and went out. Writes timeline.csv; the pacing report reads the rows.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace eb {

class TimelineRecorder {
 public:
  struct Row {
    int minute = 0;
    double time = 0.0;  // game seconds
    double coins = 0.0;
    // Coins a second at the end of the minute, managers in, with no booster or profit period
    // running: the income a purchase raises (a running booster would make a minute look richer).
    double income = 0.0;
    std::int32_t level = 0;
    double levelRatio = 0.0;
    std::int32_t floors = 0;
    std::int32_t managers = 0;
    int boostersUsed = 0;
    std::size_t purchases = 0;
    double sinceLastPurchase = 0.0;
    double bestPayback = 0.0;  // seconds; infinite when nothing is on offer
    double earned = 0.0;       // coins from estates (ticks and taps) during the minute
    double gifts = 0.0;        // coins from the reward dialog and other grants during the minute
    double boosters = 0.0;     // coins paid at once by a booster during the minute
    double spent = 0.0;
    bool away = false;                 // an absence ended during the minute
    std::vector<std::size_t> estates;  // per type
    std::vector<std::int32_t> levels;  // last estate's level per type
    std::vector<double> incomeByType;
    std::vector<std::int32_t> boosterLevels;  // UtilitiesBills, Manager, TVAdvertisement
    double largestPrice = 0.0;                // of everything on offer at the end of the minute
    int shownDigits = 0;                      // digits of the longest amount on screen
    std::string shownText;                    // that amount as shown
  };

  void setTypeNames(std::vector<std::string> names) { names_ = std::move(names); }
  void add(Row row) { rows_.push_back(std::move(row)); }
  const std::vector<Row>& rows() const { return rows_; }
  // The row at the end of game minute m (m >= 1), nullptr when the run was shorter.
  const Row* atMinute(int m) const;

  void writeCsv(std::ostream& out) const;

 private:
  std::vector<std::string> names_;
  std::vector<Row> rows_;
};

}  // namespace eb
