/*
 * Holds the coin total as decimal text and moves it between the store and StringMath's digit
 * arithmetic. Spending and earning change only the text in memory, which reaches the store through
 * writeCoins. Loading writes to the store itself when it has to replace a text.
 */
#include "game/core/WalletTotals.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"

namespace eb {

namespace {

std::string readAmount(PreferenceStore& store, const std::string& key, const DeviceClock* clock, Log* log) {
  const std::string saved = store.getString(key, "0");
  if (SaveGuard::isUsableCoinTotal(saved)) return StringMath::clearZeros(saved);
  // The backup comes first because setString below overwrites the only other copy.
  const std::string kept = SaveGuard::keep(store, key, saved, SaveGuard::stampOf(clock));
  writeLog(log, LogKind::Warning, key + " is not an amount; kept under " + kept + ", starting from 0");
  std::string zero(1, '0');  // not = "0": g++ 12 at -O3 warns falsely on that assignment
  store.setString(key, zero);
  store.save();
  return zero;
}

}  // namespace

void WalletTotals::load(PreferenceStore& store, const DeviceClock* clock, Log* log) {
  coins_ = readAmount(store, kCoinsKey, clock, log);
  gems_ = readAmount(store, kGemsKey, clock, log);
}

void WalletTotals::spend(const std::string& amount) {
  coins_ = StringMath::Sub(coins_, amount);
  // Sub marks a shortfall with a minus sign: 15 - 17 gives -02, which becomes 0. Left in, the sign
  // would make the next addTo or Sub throw.
  if (coins_.find('-') != std::string::npos) coins_ = "0";
}

// The limit counts digits without leading zeros, so 099 counts as two.
void WalletTotals::earn(const std::string& amount, Log* log) {
  StringMath::addTo(coins_, amount);
  // The wallet never holds what the next start would refuse to read.
  if (StringMath::clearedSize(coins_) <= SaveGuard::kMaxCoinDigits) return;
  coins_.assign(SaveGuard::kMaxCoinDigits, '9');
  writeLog(log, LogKind::Warning,
           "totalCoins reached the most a wallet holds (" + std::to_string(SaveGuard::kMaxCoinDigits) +
               " digits); the rest of that gain is lost");
}

void WalletTotals::writeCoins(PreferenceStore& store) const {
  store.setString(kCoinsKey, coins_);
}

void WalletTotals::tidy() {
  StringMath::clearZerosOf(coins_);
}

}  // namespace eb
