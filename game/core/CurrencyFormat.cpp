/*
 * Writes coin amounts as text, either shortened with a scale letter or in full. Both formatAmount
 * overloads end in formatWith and differ only in where the letters come from. Shortening works on
 * the digits as text, so its input may be longer than an integer type can hold.
 */
#include "game/core/CurrencyFormat.h"

#include "engine/text/TextTable.h"
#include "game/core/StringMath.h"

#include <algorithm>
#include <array>
#include <vector>

namespace eb {

namespace {

// The short-scale letter of 10^(3 * (i + 1)): thousands, millions, billions, ...
constexpr std::array<const char*, 20> kScaleLetters = {"K",   "M",   "B",   "T",   "Qa",  "Qi", "Sx",
                                                       "Sp",  "Oc",  "No",  "Dc",  "Ud",  "Dd", "Td",
                                                       "Qad", "Qid", "Sxd", "Spd", "Ocd", "Nod"};

template <class Letters>
std::string formatWith(std::string_view c, bool w, const Letters& letters) {
  std::string s = StringMath::clearZeros(c);
  std::string_view suffix;
  if (s.size() >= 7 && !letters.empty()) {
    // Cut whole groups of three so that 4 to 6 digits stay in front; past the last letter
    // the front grows instead.
    std::size_t groups = (s.size() - 4) / 3;
    // With two letters, 13 digits would ask for 3 groups but get 2, leaving 7 digits in front of
    // the second letter.
    if (groups > letters.size()) groups = letters.size();
    s.resize(s.size() - 3 * groups);
    suffix = letters[groups - 1];
  }
  // Runs after the cut, so it counts only the digits that stay: 123456789 loses one group, leaves
  // 123456 and reads 123,456K.
  if (s.size() >= 4) s.insert(s.size() - 3, 1, ',');
  std::string out;
  out.reserve(1 + s.size() + suffix.size());
  if (w) out += '$';
  out += s;
  out += suffix;
  return out;
}

}  // namespace

std::string formatAmount(std::string_view c, bool w) {
  return formatWith(c, w, kScaleLetters);
}

std::string formatAmount(std::string_view c, bool w, const TextTable& texts) {
  const std::string* found = texts.find("format.amount.letters");
  if (found == nullptr) return formatAmount(c, w);  // a world without texts (engine tests)
  const std::string& list = *found;
  // The views point into the table's own text, which is not changed before formatWith has copied
  // the letter out.
  std::vector<std::string_view> letters;
  letters.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), ' ')) + 1);
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (end > at) letters.push_back(std::string_view(list).substr(at, end - at));
    at = end + 1;
  }
  return formatWith(c, w, letters);
}

std::string NumberToString(std::uint64_t number, bool w) {
  const std::string digits = std::to_string(number);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (w) out.push_back('$');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: for 1234567 before the 2 (6
    // left) and before the 5 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace eb
