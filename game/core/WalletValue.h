#pragma once
// The coin total as the shop rows compare it against their prices. The total can read with
// leading zeros ("0001", as a subtraction leaves it), and isBigger counts digits
// before it compares them, so a price of 5 would look bigger than nothing at all: rows compare
// the value without its leading zeros. The view points into the total and is valid until the
// next wallet change; "0" without a game manager.
#include "game/core/GameManager.h"

#include <string_view>

namespace eb {

inline std::string_view walletValue() {
  if (GameManager::Instance == nullptr) return "0";
  const std::string_view total = GameManager::Instance->totalCoins;
  const std::size_t first = total.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : total.substr(first);
}

}  // namespace eb
