#pragma once
// The wallet's totals: the coins as a decimal amount and the gems as they were loaded. It does
// the arithmetic of a coin movement and reads and writes the saved totals; what shows them, the
// statistics and the rows that depend on them stay with GameManager, which owns one wallet and
// orders the steps. A spend can leave leading zeros in the coin total until tidy().
#include <string>

namespace eb {

class DeviceClock;
class Log;
class PreferenceStore;

class WalletTotals {
 public:
  static constexpr const char* kCoinsKey = "totalCoins";
  static constexpr const char* kGemsKey = "totalGems";

  const std::string& coins() const { return coins_; }
  const std::string& gems() const { return gems_; }
  // The totals as the scene's fields (loader, copies, debugger) reach them.
  std::string& coinsField() { return coins_; }
  std::string& gemsField() { return gems_; }

  // Reads both saved totals, coins first. A saved text the wallet cannot use is kept under a
  // backup key stamped from clock, logged, and replaced by "0", also in the store.
  void load(PreferenceStore& store, const DeviceClock* clock, Log* log);
  // coins - amount; a result below zero is "0".
  void spend(const std::string& amount);
  // coins + amount, cut to the largest total a later start still reads (logged when it cuts).
  void earn(const std::string& amount, Log* log);
  // Writes the coin total as it stands into the store, without saving the store.
  void writeCoins(PreferenceStore& store) const;
  // Drops the leading zeros a spend left.
  void tidy();

 private:
  std::string coins_ = "0";
  std::string gems_ = "0";
};

}  // namespace eb
