/*
 * Scans the offers once and returns the index of the one with the lowest saving time plus payback.
 */
#include "sim/GreedyStrategy.h"

#include <cmath>
#include <limits>

namespace eb {

std::optional<std::size_t> GreedyStrategy::pick(const std::vector<Offer>& offers,
                                                const Wallet& wallet) const {
  std::optional<std::size_t> best;
  double bestScore = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const Offer& o = offers[i];
    if (o.price <= 0.0) return i;  // free: take it
    double score = wallet.waitFor(o.price) + o.payback();
    // Infinite scores never win, so with no income and nothing affordable the result is empty.
    // Ties keep the earlier offer.
    if (std::isfinite(score) && score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace eb
