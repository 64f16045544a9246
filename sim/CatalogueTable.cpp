/*
 * Works out, for each building type and each level in kLevels, what the next purchase costs and
 * how many seconds of added income repay it. The constructor does the arithmetic once and the two
 * writers only format the stored rows, as an aligned table or as CSV. The CSV header follows
 * kLevels, but the table's headings are fixed words and must be kept in step with that list.
 */
#include "sim/CatalogueTable.h"

#include "game/estates/Buiding.h"
#include "game/estates/EarningMath.h"
#include "game/estates/ItemHouse.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace eb {

namespace {

// From a million on, three digits keep the columns narrow: 1,234,567 becomes 1.23e+06.
std::string amount(std::uint64_t v) {
  char b[32];
  if (v < 1000000ULL) {
    std::snprintf(b, sizeof b, "%llu", static_cast<unsigned long long>(v));
  } else {
    std::snprintf(b, sizeof b, "%.3g", static_cast<double>(v));
  }
  return b;
}

std::string duration(double s) {
  if (!std::isfinite(s)) return "never";
  char b[32];
  if (s < 120.0)
    std::snprintf(b, sizeof b, "%.0f s", s);
  else if (s < 7200.0)
    std::snprintf(b, sizeof b, "%.1f min", s / 60.0);
  else
    std::snprintf(b, sizeof b, "%.1f h", s / 3600.0);
  return b;
}

}  // namespace

CatalogueTable::CatalogueTable(const std::vector<Buiding>& catalogue) {
  for (const Buiding& t : catalogue) {
    Row row;
    row.name = t.Name;
    row.unlock = t.RequireLevel;
    for (std::int32_t level : kLevels) {
      Cell c;
      c.level = level;
      double added = 0.0;
      // Level 0 means not bought yet, so the payout and the added income are both those of a first
      // estate at level 1.
      if (level == 0) {
        c.price = t.Price;
        c.payout = EarningMath::earnPerSeconds(t, 1);
        added = static_cast<double>(c.payout);
      } else {
        // From the last level on the row sells a further estate at the type's price.
        const bool further = level >= ItemHouse::kMaxLevel;
        c.price = further ? t.Price : EarningMath::estatePrice(t.Price, level);
        c.payout = EarningMath::earnPerSeconds(t, level);
        // With a price of 1,000 and payouts of 50 now and 55 a level up, the added income is 5 and
        // the payback 200 s.
        added = further ? static_cast<double>(EarningMath::earnPerSeconds(t, 1))
                        : static_cast<double>(EarningMath::earnPerSeconds(t, level + 1)) -
                              static_cast<double>(c.payout);
      }
      c.atCeiling = c.price == std::numeric_limits<std::uint64_t>::max();
      // A purchase that adds nothing never pays back, so it gets infinity, written as never in the
      // table and inf in the CSV.
      c.payback =
          added > 0.0 ? static_cast<double>(c.price) / added : std::numeric_limits<double>::infinity();
      row.cells.push_back(c);
    }
    rows_.push_back(row);
  }
}

void CatalogueTable::writeText(std::ostream& out) const {
  out << "Catalogue (base coins a second, no manager or booster; price of the next purchase and its "
         "payback)\n";
  char line[256];
  std::snprintf(line, sizeof line, "  %-18s %6s | %-28s | %-28s | %-28s | %-28s\n", "type", "unlock",
                "bought: price payout payback", "level 10", "level 50", "level 100 (a new estate)");
  out << line;
  for (const Row& r : rows_) {
    std::snprintf(line, sizeof line, "  %-18s %6d", r.name.c_str(), r.unlock);
    out << line;
    for (const Cell& c : r.cells) {
      const std::string price = c.atCeiling ? std::string("2^64-1") : amount(c.price);
      std::snprintf(line, sizeof line, " | %9s %8s %9s", price.c_str(), amount(c.payout).c_str(),
                    duration(c.payback).c_str());
      out << line;
    }
    out << '\n';
  }
}

void CatalogueTable::writeCsv(std::ostream& out) const {
  out << "type,unlock_level";
  for (std::int32_t level : kLevels)
    for (const char* what : {"price", "payout", "payback_s"}) out << ',' << what << "_at_" << level;
  out << '\n';
  // Seventeen significant digits let a double be read back exactly.
  out.precision(17);
  for (const Row& r : rows_) {
    out << '"' << r.name << "\"," << r.unlock;
    for (const Cell& c : r.cells) {
      out << ',' << c.price << ',' << c.payout << ',';
      if (std::isfinite(c.payback))
        out << c.payback;
      else
        out << "inf";
    }
    out << '\n';
  }
}

}  // namespace eb
