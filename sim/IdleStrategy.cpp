/*
 * Returns the first offer with a price of zero or less, otherwise nothing.
 */
#include "sim/IdleStrategy.h"

namespace eb {

std::optional<std::size_t> IdleStrategy::pick(const std::vector<Offer>& offers, const Wallet&) const {
  for (std::size_t i = 0; i < offers.size(); ++i)
    if (offers[i].price <= 0.0) return i;
  return std::nullopt;
}

}  // namespace eb
