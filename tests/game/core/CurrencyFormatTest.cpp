/*
 * Checks two money formatters against tables of expected text. One takes an amount as a string of
 * digits and shortens it with a scale letter, the other takes a 64-bit number and writes it out in
 * full. Rows run twice, plain and with a leading dollar sign.
 */
#include "game/core/CurrencyFormat.h"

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

TEST(FormatAmount, ShortensWithScaleLetterAndOneSeparator) {
  struct Row {
    std::string c;
    const char* shown;
  };
  // Digits are cut, not rounded: 1234567 loses its last three and becomes "1,234M", ten digits
  // lose six for B, thirteen or more lose nine for T. The single separator explains "1234,567T".
  const Row rows[] = {
      {"", "0"},
      {"0", "0"},
      {"000", "0"},
      {"999", "999"},
      {"1000", "1,000"},
      {"0001234", "1,234"},
      {"123456", "123,456"},
      {"1234567", "1,234M"},
      {"999999999", "999,999M"},
      {"1000000000", "1,000B"},
      {"9999999999999", "9,999T"},
      {"1000000000000", "1,000T"},
      {"123456789012345", "123,456T"},
      {"1234567890123456", "1234,567T"},
      {"12345678901234567890", "12345678,901T"},
      {"-1234567", "-1,234M"},  // not a decimal amount: passed through, never a failure
  };
  for (const Row& r : rows) {
    EXPECT_EQ(formatAmount(r.c, false), r.shown) << r.c;
    EXPECT_EQ(formatAmount(r.c, true), withDollar(r.shown)) << r.c;
  }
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
