#pragma once
// The catalogue as numbers, without playing: for each estate type, what it costs and pays when
// it unlocks and at levels 10, 50 and 100, computed with the game's own price and earning math
// (EarningMath::estatePrice and earnPerSeconds). Payouts are base coins a second (no manager, booster
// or profit period); an upgrade's payback is its price over the payout it adds, a new estate's
// its price over its first payout.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace eb {

struct Buiding;

class CatalogueTable {
 public:
  struct Cell {
    std::int32_t level = 0;    // of the type's last estate; 0: the first one is bought
    std::uint64_t price = 0;   // the next purchase: the first estate, or an upgrade by one level
    std::uint64_t payout = 0;  // coins a tick at that level (after the purchase for level 0)
    double payback = 0.0;      // seconds; infinite when the purchase adds nothing
    bool atCeiling = false;    // the price saturated at the largest 64-bit value
  };
  struct Row {
    std::string name;
    std::int32_t unlock = 0;
    std::vector<Cell> cells;  // at unlock (level 0), 10, 50, 100
  };

  static constexpr std::int32_t kLevels[] = {0, 10, 50, 100};

  explicit CatalogueTable(const std::vector<Buiding>& catalogue);
  const std::vector<Row>& rows() const { return rows_; }

  void writeText(std::ostream& out) const;
  void writeCsv(std::ostream& out) const;

 private:
  std::vector<Row> rows_;
};

}  // namespace eb
