#pragma once
// The two ways coin amounts reach the screen; GameManager offers both to the rest of the game.
// The separator is always ",": the shop buttons are laid out for it, whatever the device locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace eb {

// A decimal amount shortened to its leading digits with a scale letter: the last 3, 6 or 9
// digits are cut (truncated, never rounded) for 7, 10 or 13 and more digits and "M", "B" or "T"
// follows. One "," goes before the last three digits that remain, when there are four or more:
// 1234567 gives 1,234M, 1234567890123456 gives 1234,567T. `w` puts "$" in front.
// Leading zeros are cleaned first; other characters pass through, so it never fails.
std::string formatAmount(std::string_view c, bool w);

// Every digit of number, grouped by threes with ",": 1234567 gives 1,234,567. `w` puts "$" in front.
std::string NumberToString(std::uint64_t number, bool w);

}  // namespace eb
