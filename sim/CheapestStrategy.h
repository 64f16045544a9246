#pragma once
// Buys the cheapest offer, whatever it earns; of equal prices the one that earns more.
#include "sim/Strategy.h"

namespace eb {

class CheapestStrategy : public Strategy {
 public:
  const char* name() const override { return "cheapest"; }
  std::optional<std::size_t> pick(const std::vector<Offer>& offers, const Wallet& wallet) const override;
};

}  // namespace eb
