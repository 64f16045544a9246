/*
 * Formats coin amounts for display, either by cutting digits off a text of any length or by
 * grouping a 64-bit number in full.
 */
#include "game/core/CurrencyFormat.h"

#include "game/core/StringMath.h"

namespace eb {

std::string formatAmount(std::string_view c, bool w) {
  std::string s = StringMath::clearZeros(c);
  const char* suffix = "";
  if (s.size() >= 13) {
    // "1234567890123" has 13 digits: nine go, and the "1234" left becomes "1,234T".
    s.resize(s.size() - 9);
    suffix = "T";
  } else if (s.size() >= 10) {
    s.resize(s.size() - 6);
    suffix = "B";
  } else if (s.size() >= 7) {
    s.resize(s.size() - 3);
    suffix = "M";
  }
  if (s.size() >= 4) s.insert(s.size() - 3, 1, ',');
  return (w ? "$" : "") + s + suffix;
}

std::string NumberToString(std::uint64_t number, bool w) {
  const std::string digits = std::to_string(number);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (w) out.push_back('$');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 1234567, six digits remain at i = 1 and three at i = 4, so commas go before the 2 and
    // the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace eb
