#include "game/estates/EarningMath.h"

#include <cmath>
#include <limits>

#include "game/estates/Buiding.h"

namespace eb {

float EarningMath::toFloat(std::uint64_t v) {
  return static_cast<float>(static_cast<double>(v));
}

std::uint64_t EarningMath::truncate(float v) {
  if (std::isnan(v) || v < 1.0f) return 0;
  // 2^64 is exactly representable as a float; anything at or above it saturates.
  constexpr float kTwoTo64 = 18446744073709551616.0f;
  if (v >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(v);
}

std::uint64_t EarningMath::earnPerSeconds(const Buiding& type, std::int32_t level) {
  const float perLevel = type.RevenueCoefficient * static_cast<float>(level);
  const float total = perLevel + toFloat(type.Revenue);
  return truncate(total);
}

std::uint64_t EarningMath::tickPayout(std::uint64_t earnPerSeconds, float bossterBill,
                                      float xxProfit, float revenueCoefficient) {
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
