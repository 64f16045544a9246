/*
 * Scans the offers once, keeping the index of the best so far, without regard to the wallet.
 */
#include "sim/CheapestStrategy.h"

namespace eb {

std::optional<std::size_t> CheapestStrategy::pick(const std::vector<Offer>& offers, const Wallet&) const {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    // Offers without gain, NaN included, are never picked.
    if (!(o.gain > 0.0)) continue;
    if (!best || o.price < offers[*best].price ||
        (o.price == offers[*best].price && o.gain > offers[*best].gain))
      best = i;
  }
  return best;
}

}  // namespace eb
