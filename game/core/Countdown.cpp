/*
 * Turns a float count of seconds into zero-padded clock text; both formats pass through whole()
 * first, so their divisions only see non-negative integers.
 */
#include "game/core/Countdown.h"

#include <cstdint>
#include <cstdio>

namespace eb {

namespace {

// Whole seconds; negative and NaN give 0, beyond any clock saturates.
std::int64_t whole(float seconds) {
  // The negated comparison is also true for NaN, which therefore never reaches the cast.
  if (!(seconds >= 1.0f)) return 0;
  // Casting a float beyond the 64-bit range is undefined, hence the cap below 2^63.
  if (seconds >= 9.0e18f) return INT64_C(9000000000000000000);
  return static_cast<std::int64_t>(seconds);
}

}  // namespace

std::string Countdown::hoursMinutesSeconds(float seconds) {
  const std::int64_t s = whole(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
  return text;
}

std::string Countdown::minutesSeconds(float seconds) {
  const std::int64_t s = whole(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60),
                static_cast<long long>(s % 60));
  return text;
}

}  // namespace eb
