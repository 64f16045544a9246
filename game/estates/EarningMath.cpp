#include "game/estates/EarningMath.h"

#include "game/estates/Buiding.h"

namespace eb {

std::uint64_t EarningMath::grownPrice(std::uint64_t basePrice, std::int32_t steps, float factor) {
  std::uint64_t a = basePrice;
  for (std::int32_t i = 0; i < steps; ++i) {
    const std::uint64_t next = truncate(toFloat(a) * factor);
    // A price that no longer moves (0, 1, or saturated at the top) stays put for every further
    // step, so the rest of a long loop (an edited level of two billion) can be skipped.
    if (next == a) break;
    a = next;
  }
  return a;
}

std::uint64_t EarningMath::earnPerSeconds(const Buiding& type, std::int32_t level) {
  const float perLevel = type.RevenueCoefficient * static_cast<float>(level);
  const float total = perLevel + toFloat(type.Revenue);
  return truncate(total);
}

std::uint64_t EarningMath::tickPayout(std::uint64_t earnPerSeconds, float bossterBill, float xxProfit,
                                      float revenueCoefficient) {
  float v = toFloat(earnPerSeconds) * bossterBill;
  v = v * xxProfit;
  v = v * revenueCoefficient;
  return truncate(v);
}

float EarningMath::constructionTime(float timeBuilding, float constructionCoefficient) {
  const float share = 1.0f - constructionCoefficient;
  return timeBuilding * share;
}

std::uint64_t EarningMath::offlineAmount(std::int64_t secondsAway, std::uint64_t perSecond,
                                         float revenueCoefficient) {
  if (secondsAway < 1 || perSecond == 0) return 0;
  const std::uint64_t product = static_cast<std::uint64_t>(secondsAway) * perSecond;  // wraps
  float v = toFloat(product) * kOfflineShare;
  v = v * revenueCoefficient;
  const std::uint64_t amount = truncate(v);
  return amount > kOfflineLimit ? kOfflineLimit : amount;
}

}  // namespace eb
