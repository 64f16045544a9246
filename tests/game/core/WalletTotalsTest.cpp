/*
 * Runs a wallet against an in-memory store, checking its coin total, held as a digit string, as it
 * is loaded, spent from, added to and written back.
 */
#include "game/core/WalletTotals.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/SaveGuard.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// The wallet alone, without a scene: what GameManager's coin movements rely on between steps.
TEST(WalletTotals, SpendsKeepTheirZerosUntilTidiedAndNeverGoBelowZero) {
  MemoryPreferenceStore store;
  store.setString("totalCoins", "1000");
  WalletTotals wallet;
  wallet.load(store, nullptr, nullptr);
  // 1000 less 999 leaves 0001: the spend keeps the width of four digits, and only tidy() cuts it
  // to 1.
  wallet.spend("999");
  EXPECT_EQ(wallet.coins(), "0001");
  wallet.writeCoins(store);
  EXPECT_EQ(store.getString("totalCoins"), "0001") << "saved as it stands, before the tidy";
  wallet.tidy();
  EXPECT_EQ(wallet.coins(), "1");
  wallet.spend("5");
  EXPECT_EQ(wallet.coins(), "0");
}

TEST(WalletTotals, EarningsStopAtTheLargestTotalTheNextStartReads) {
  MemoryPreferenceStore store;
  const std::string most(SaveGuard::kMaxCoinDigits, '9');
  store.setString("totalCoins", most);
  WalletTotals wallet;
  wallet.load(store, nullptr, nullptr);
  // With every digit a 9, one more coin would need an extra digit, so the total stays put.
  wallet.earn("1", nullptr);
  EXPECT_EQ(wallet.coins(), most);
  wallet.writeCoins(store);
  wallet.load(store, nullptr, nullptr);
  EXPECT_EQ(wallet.coins(), most) << "read back whole";
}

}  // namespace
}  // namespace eb
