#include "game/core/CurrencyFormat.h"

#include "game/core/SaveGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace eb {
namespace {

std::string withDollar(const char* shown) {
  std::string out = "$";
  out += shown;
  return out;
}

// The letter names the scale of the number shown, not the digits cut: 1,234K is 1.2 million.
// (It used to name the cut, "1,234M" for 1234567, which players read as a thousand times more;
// the cuts themselves and the single separator are unchanged.)
TEST(FormatAmount, ShortensWithTheLetterOfTheShownScale) {
  struct Row {
    std::string c;
    const char* shown;
  };
  const Row rows[] = {
      {"", "0"},
      {"0", "0"},
      {"000", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"0001234", "1,234"},
      {"123456", "123,456"},
      {"1234567", "1,234K"},
      {"1078000", "1,078K"},
      {"999999999", "999,999K"},
      {"1000000000", "1,000M"},
      {"0001234567890", "1,234M"},
      {"1000000000000", "1,000B"},
      {"9999999999999", "9,999B"},
      {"123456789012345", "123,456B"},
      // Past 15 digits the cuts go on by threes, so the front keeps 4 to 6 digits.
      {"1234567890123456", "1,234T"},
      {"999999999999999999", "999,999T"},
      {"12345678901234567890", "12,345Qa"},
      {"1" + std::string(21, '0'), "1,000Qi"},
      {"1" + std::string(24, '0'), "1,000Sx"},
      {"1" + std::string(27, '0'), "1,000Sp"},
      {"1" + std::string(30, '0'), "1,000Oc"},
      {"1" + std::string(33, '0'), "1,000No"},
      {"1" + std::string(36, '0'), "1,000Dc"},
      {"1" + std::string(39, '0'), "1,000Ud"},
      {std::string(60, '9'), "999,999Spd"},  // the wallet's cap
      {"-1234567", "-1,234K"},               // not a decimal amount: passed through, never a failure
  };
  for (const Row& r : rows) {
    EXPECT_EQ(formatAmount(r.c, false), r.shown) << r.c;
    EXPECT_EQ(formatAmount(r.c, true), withDollar(r.shown)) << r.c;
  }
}

TEST(FormatAmount, FrontNeverPassesSixDigitsUpToTheWalletCap) {
  for (std::size_t n = 1; n <= SaveGuard::kMaxCoinDigits; ++n) {
    const std::string shown = formatAmount(std::string(n, '9'), false);
    std::size_t front = 0;
    for (char ch : shown)
      if (ch >= '0' && ch <= '9') ++front;
    EXPECT_LE(front, 6u) << n << " digits: " << shown;
    if (n >= 7) {
      EXPECT_GE(front, 4u) << n << " digits: " << shown;
    }
  }
  // Past the last letter the front grows rather than a letter being made up.
  EXPECT_EQ(formatAmount(std::string(70, '1'), false), "1111111,111Nod");
}

TEST(NumberToString, GroupsEveryThreeDigits) {
  struct Row {
    std::uint64_t number;
    const char* shown;
  };
  const Row rows[] = {{0, "0"},
                      {7, "7"},
                      {999, "999"},
                      {1000, "1,000"},
                      {1234, "1,234"},
                      {123456, "123,456"},
                      {1234567, "1,234,567"},
                      {UINT64_MAX, "18,446,744,073,709,551,615"}};
  for (const Row& r : rows) {
    EXPECT_EQ(NumberToString(r.number, false), r.shown) << r.number;
    EXPECT_EQ(NumberToString(r.number, true), withDollar(r.shown)) << r.number;
  }
}

}  // namespace
}  // namespace eb
