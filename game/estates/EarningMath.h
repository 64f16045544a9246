#pragma once
// The money arithmetic of the estates, in the exact order and precision the game has always
// used: 32-bit floats, unsigned 64-bit values converted through a double, results truncated
// towards zero. A negative or NaN result pays nothing rather than wrapping to a huge amount.
#include <cmath>
#include <cstdint>
#include <limits>

namespace eb {

struct Buiding;

class EarningMath {
 public:
  // The cap of the offline-earnings offer at start-up.
  static constexpr std::uint64_t kOfflineLimit = 100000000ULL;
  static constexpr float kOfflineShare = 0.14f;
  // How much dearer each level makes the next step: an estate's upgrade, a manager's training.
  static constexpr float kEstatePriceGrowth = 1.1f;
  static constexpr float kManagerPriceGrowth = 1.5f;

  // u64 -> double -> float. Inline: price growth loops call these on every shop redraw.
  static float toFloat(std::uint64_t v) { return static_cast<float>(static_cast<double>(v)); }
  // Truncation towards zero into u64: NaN and values below 1 give 0, values at or above
  // 2^64 give the largest u64.
  static std::uint64_t truncate(float v) {
    // 2^64 is exactly representable as a float; anything at or above it saturates.
    constexpr float kTwoTo64 = 18446744073709551616.0f;
    if (!(v >= 1.0f)) return 0;  // also NaN
    if (v >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
  }

  // A level-based price: `steps` times multiplied by `factor` in single precision, the fraction
  // dropped at each step; saturates at the largest u64. Fewer than one step leaves basePrice.
  static std::uint64_t grownPrice(std::uint64_t basePrice, std::int32_t steps, float factor);
  // The next step's price after `levels` levels of an estate (10 %) or of a manager (50 %).
  static std::uint64_t estatePrice(std::uint64_t basePrice, std::int32_t levels) {
    return grownPrice(basePrice, levels, kEstatePriceGrowth);
  }
  static std::uint64_t managerPrice(std::uint64_t basePrice, std::int32_t levels) {
    return grownPrice(basePrice, levels, kManagerPriceGrowth);
  }
  // Base coins of one tick: trunc(RevenueCoefficient x float(level) + float(Revenue)).
  static std::uint64_t earnPerSeconds(const Buiding& type, std::int32_t level);
  // One payout: trunc(((float(earn) x bill) x profit) x revenueCoefficient).
  static std::uint64_t tickPayout(std::uint64_t earnPerSeconds, float bossterBill, float xxProfit,
                                  float revenueCoefficient);
  // Construction seconds once the construction manager's fraction is taken off.
  static float constructionTime(float timeBuilding, float constructionCoefficient);
  // The start-up offer: trunc(float(double(seconds x perSecond)) x 0.14 x coefficient), with the
  // u64 product wrapping, limited to kOfflineLimit. 0 when nothing is to be offered.
  static std::uint64_t offlineAmount(std::int64_t secondsAway, std::uint64_t perSecond,
                                     float revenueCoefficient);
};

}  // namespace eb
