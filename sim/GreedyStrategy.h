#pragma once
// Buys what pays back soonest: of all offers, the one whose saving time plus payback time is
// the shortest, so a far better offer a little out of reach beats a poor one in hand.
#include "sim/Strategy.h"

namespace eb {

class GreedyStrategy : public Strategy {
 public:
  const char* name() const override { return "greedy"; }
  std::optional<std::size_t> pick(const std::vector<Offer>& offers, const Wallet& wallet) const override;
};

}  // namespace eb
