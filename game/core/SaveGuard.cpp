/*
 * Checks and repairs loaded values before the game relies on them. The repair methods change the
 * catalogue in memory and report whether they did, while keep is the one that writes to the store.
 * Placements are judged against a floor count, so that has to be settled first, with
 * floorsForPlacements if the saved one is no use.
 */
#include "game/core/SaveGuard.h"

#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/estates/Buiding.h"

#include <cmath>
#include <cstdio>

namespace eb {

namespace {

// A slot index from a saved coordinate, or -1 when it names no slot below limit.
int slotIndex(float v, std::int32_t limit) {
  // Must come before the cast, as converting NaN or an infinity to an integer is undefined.
  if (!std::isfinite(v)) return -1;
  const float t = std::trunc(v);
  // Fractions are cut toward zero: 2.7 names slot 2, and -0.5 becomes slot 0, while -1 is refused.
  if (t < 0.0f || t >= static_cast<float>(limit)) return -1;
  return static_cast<int>(t);
}

}  // namespace

std::string SaveGuard::stampOf(const DeviceClock* clock) {
  if (clock == nullptr) return "unknown";
  const CivilTime t = clock->utcNow().civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::string SaveGuard::keep(PreferenceStore& store, const std::string& key, const std::string& text,
                            const std::string& stamp) {
  const std::string base = key + ".backup-" + stamp;
  std::string name = base;
  // Looks for a free name so that two backups within the same second do not overwrite each other;
  // the second one ends in "-2".
  for (int n = 2; store.hasKey(name); ++n) name = base + "-" + std::to_string(n);
  store.setString(name, text);
  store.save();
  return name;
}

bool SaveGuard::isUsableCoinTotal(std::string_view text) {
  std::size_t significant = 0;
  bool leading = true;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Zeros count from the first other digit on: "007" has one significant digit and "700" has
    // three.
    if (leading && c == '0') continue;
    leading = false;
    ++significant;
  }
  return significant <= kMaxCoinDigits;
}

std::int32_t SaveGuard::floorsForPlacements(const std::vector<Buiding>& catalogue) {
  std::int32_t floors = 2;
  for (const Buiding& type : catalogue) {
    for (const BuidingData& d : type.buidingDatas) {
      // An estate at row 4 asks for 5 floors. Rows from kMaxFloors up are ignored, so one absurd
      // coordinate cannot blow up the grid.
      const int row = slotIndex(d.Position.x, kMaxFloors);
      if (row >= 0 && slotIndex(d.Position.y, kSlotsPerFloor) >= 0 && row + 1 > floors) floors = row + 1;
    }
  }
  return floors;
}

// Works in two passes: the first lets estates claim their slots in catalogue order, the second
// places those left over. Moving them during the first pass could take a slot that a later estate
// rightly holds.
bool SaveGuard::repairPlacements(std::vector<Buiding>& catalogue, std::int32_t floorCount) {
  if (floorCount < 0) floorCount = 0;
  const std::size_t slots = static_cast<std::size_t>(floorCount) * kSlotsPerFloor;
  std::vector<bool> taken(slots, false);
  struct Pending {
    std::size_t type;
    std::size_t index;
  };
  std::vector<Pending> homeless;

  for (std::size_t t = 0; t < catalogue.size(); ++t) {
    auto& datas = catalogue[t].buidingDatas;
    for (std::size_t k = 0; k < datas.size(); ++k) {
      const int row = slotIndex(datas[k].Position.x, floorCount);
      const int col = slotIndex(datas[k].Position.y, kSlotsPerFloor);
      if (row < 0 || col < 0) {
        homeless.push_back({t, k});
        continue;
      }
      // Slots are numbered row by row: row 2, column 3 is slot 11, and the division and remainder
      // further down turn 11 back into 2 and 3.
      const std::size_t s = static_cast<std::size_t>(row) * kSlotsPerFloor + static_cast<std::size_t>(col);
      if (taken[s]) {
        homeless.push_back({t, k});
        continue;
      }
      taken[s] = true;
    }
  }
  if (homeless.empty()) return false;

  // Move what fits, mark the rest for removal, then remove from the back so indices stay valid.
  std::size_t next = 0;
  std::vector<Pending> dropped;
  // The search position carries over between estates, because a taken slot is not freed again.
  for (const Pending& p : homeless) {
    while (next < slots && taken[next]) ++next;
    if (next >= slots) {
      dropped.push_back(p);
      continue;
    }
    taken[next] = true;
    BuidingData& d = catalogue[p.type].buidingDatas[p.index];
    d.Position = Vec2{static_cast<float>(next / kSlotsPerFloor), static_cast<float>(next % kSlotsPerFloor)};
  }
  // The list is in ascending order of type and index, so walking it backwards erases the later
  // entry of a type first.
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
    auto& datas = catalogue[it->type].buidingDatas;
    datas.erase(datas.begin() + static_cast<std::ptrdiff_t>(it->index));
  }
  return true;
}

bool SaveGuard::repairLevels(std::vector<Buiding>& catalogue) {
  bool changed = false;
  for (Buiding& type : catalogue)
    for (BuidingData& d : type.buidingDatas) {
      // The lower bound is -1 and not 0, since -1 is a valid state.
      if (d.CurrentLevel < -1) {
        d.CurrentLevel = -1;
        changed = true;
      } else if (d.CurrentLevel > kMaxEstateLevel) {
        d.CurrentLevel = kMaxEstateLevel;
        changed = true;
      }
    }
  return changed;
}

}  // namespace eb
