#pragma once
// Buys nothing that costs coins: takes the free first estate, then only collects gifts and
// levels up (the bot does both for every strategy).
#include "sim/Strategy.h"

namespace eb {

class IdleStrategy : public Strategy {
 public:
  const char* name() const override { return "idle"; }
  std::optional<std::size_t> pick(const std::vector<Offer>& offers, const Wallet& wallet) const override;
};

}  // namespace eb
