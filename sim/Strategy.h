#pragma once
// How a kind of player picks the next purchase among the offers of the shops. The bot buys the
// pick as soon as the wallet covers it and asks again after every purchase; a pick the wallet
// does not cover yet means "save for it".
#include "sim/Offer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual const char* name() const = 0;
  // The offer to buy next (an index into offers), or none to buy nothing.
  virtual std::optional<std::size_t> pick(const std::vector<Offer>& offers, const Wallet& wallet) const = 0;
};

// "greedy", "cheapest" or "idle"; nullptr for another name.
std::unique_ptr<Strategy> makeStrategy(const std::string& name);

}  // namespace eb
