#pragma once
// The two ways coin amounts reach the screen; GameManager offers both to the rest of the game.
// The separator is always ",": the shop buttons are laid out for it, whatever the device locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace eb {

class TextTable;

// A decimal amount shortened to its leading digits with the letter of the scale they are shown
// in: from 7 digits on, whole groups of three are cut (truncated, never rounded) so that 4 to 6
// digits stay in front, and the letter names what the front counts: 1234567 gives 1,234K,
// 10 digits give M, 13 give B, 16 give T, then Qa, Qi, Sx, Sp, Oc, No, Dc, Ud, ... (a front of
// at most 6 digits well past the wallet's 60 digits, longer past the last letter). One "," goes before the
// last three digits that remain, when there are four or more. `w` puts "$" in front. Leading zeros are
// cleaned first; other characters pass through, so it never fails.
std::string formatAmount(std::string_view c, bool w);
// The same with the scale letters of the player's language: the text "format.amount.letters"
// of texts, the letters from K on separated by spaces (fewer letters: the front grows sooner);
// the letters above when texts has none.
std::string formatAmount(std::string_view c, bool w, const TextTable& texts);

// Every digit of number, grouped by threes with ",": 1234567 gives 1,234,567. `w` puts "$" in front.
std::string NumberToString(std::uint64_t number, bool w);

}  // namespace eb
