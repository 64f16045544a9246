#include "game/core/CurrencyFormat.h"

#include "game/core/StringMath.h"

#include <array>

namespace eb {

namespace {

// The short-scale letter of 10^(3 * (i + 1)): thousands, millions, billions, ...
constexpr std::array<const char*, 20> kScaleLetters = {"K",   "M",   "B",   "T",   "Qa",  "Qi", "Sx",
                                                       "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                       "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

}  // namespace

std::string formatAmount(std::string_view c, bool w) {
  std::string s = StringMath::clearZeros(c);
  const char* suffix = "";
  if (s.size() >= 7) {
    // Cut whole groups of three so that 4 to 6 digits stay in front; past the last letter
    // the front grows instead.
    std::size_t groups = (s.size() - 4) / 3;
    if (groups > kScaleLetters.size()) groups = kScaleLetters.size();
    s.resize(s.size() - 3 * groups);
    suffix = kScaleLetters[groups - 1];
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
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace eb
