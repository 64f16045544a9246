/*
 * Time estimates in seconds for weighing offers, with infinity standing for never.
 */
#include "sim/Offer.h"

#include <limits>

namespace eb {

double Offer::payback() const {
  // The negated test also sends a NaN gain to infinity.
  if (!(gain > 0.0)) return std::numeric_limits<double>::infinity();
  return delay + price / gain;
}

double Wallet::waitFor(double price) const {
  if (coins >= price) return 0.0;
  if (!(income > 0.0)) return std::numeric_limits<double>::infinity();
  return (price - coins) / income;
}

}  // namespace eb
