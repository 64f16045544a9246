/*
 * Converts between a count of ticks since 0001-01-01, Unix seconds and calendar fields. Dates pass
 * through a day number: daysFromCivil and civilFromDays are inverses that count in 400-year eras
 * of 146097 days, with years starting in March. Sums saturate instead of wrapping and are then
 * clamped to 0..kMaxTicks, so extreme input ends at an edge of the calendar.
 */
#include "engine/platform/DateTime.h"

#include <limits>

namespace eb {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (month and day may be out of range).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Normalise the month first so that month 13 or 0 carries into the year.
  y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
  // The double remainder keeps the result in 1..12 for negative months too: month 0 becomes 12, of
  // the year before.
  m = ((m - 1) % 12 + 12) % 12 + 1;
  // Counting from March makes the leap day the last day of the year.
  y -= m <= 2 ? 1 : 0;
  // Division truncates towards zero, so negative years are shifted to round down: year -1 gives
  // era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // The fraction yields the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May. The day is simply added, so an excess one runs into the next month.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr std::int64_t kDaysFromYear0March = 306;  // 0000-03-01 to 0001-01-01
  return era * 146097 + doe - kDaysFromYear0March;
}

void civilFromDays(std::int64_t days, CivilTime& out) {
  const std::int64_t z = days + 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out leap days, which would otherwise push the last day of a cycle into
  // the next year: day 1460 gives 1459 / 365 = 3, not 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  out.year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) {
    // Addition overflows only when both signs agree, so the sign of b decides the limit.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return r;
}

std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
  }
  return r;
}

}  // namespace

std::int64_t DateTime::clampTicks(std::int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > kMaxTicks) return kMaxTicks;
  return ticks;
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds, bool isLocal) {
  // Saturating first keeps the sign of a huge count, so the clamp picks the correct end.
  return {clampTicks(saturatingAdd(kUnixEpochTicks, saturatingMul(seconds, kTicksPerSecond))), isLocal};
}

DateTime DateTime::fromCivil(const CivilTime& c, bool isLocal) {
  // Years far outside the calendar are clamped before they could overflow the sums below.
  const std::int64_t year = c.year < -20000 ? -20000 : (c.year > 20000 ? 20000 : c.year);
  std::int64_t t = saturatingMul(daysFromCivil(year, c.month, c.day), kTicksPerDay);
  t = saturatingAdd(t, saturatingMul(c.hour, 3600 * kTicksPerSecond));
  t = saturatingAdd(t, saturatingMul(c.minute, 60 * kTicksPerSecond));
  t = saturatingAdd(t, saturatingMul(c.second, kTicksPerSecond));
  t = saturatingAdd(t, c.fraction);
  return {clampTicks(t), isLocal};
}

// One tick before the epoch gives -1, not 0.
std::int64_t DateTime::unixSeconds() const {
  const std::int64_t d = ticks - kUnixEpochTicks;
  // Rounded down, also before 1970.
  return d >= 0 ? d / kTicksPerSecond : -((-d + kTicksPerSecond - 1) / kTicksPerSecond);
}

CivilTime DateTime::civil() const {
  // ticks can be set directly, so it is brought into range before being split.
  const std::int64_t t = clampTicks(ticks);
  CivilTime c;
  civilFromDays(t / kTicksPerDay, c);
  std::int64_t inDay = t % kTicksPerDay;
  c.fraction = static_cast<std::int32_t>(inDay % kTicksPerSecond);
  inDay /= kTicksPerSecond;
  c.hour = static_cast<int>(inDay / 3600);
  c.minute = static_cast<int>(inDay / 60 % 60);
  c.second = static_cast<int>(inDay % 60);
  return c;
}

DateTime DateTime::plusSeconds(std::int64_t seconds) const {
  return plusTicks(saturatingMul(seconds, kTicksPerSecond));
}

DateTime DateTime::plusTicks(std::int64_t delta) const {
  return {clampTicks(saturatingAdd(ticks, delta)), local};
}

std::int64_t DateTime::ticksSince(DateTime from) const {
  std::int64_t r = 0;
  // On overflow the larger operand decides the sign of the limit.
  if (__builtin_sub_overflow(ticks, from.ticks, &r)) {
    return ticks > from.ticks ? std::numeric_limits<std::int64_t>::max()
                              : std::numeric_limits<std::int64_t>::min();
  }
  return r;
}

}  // namespace eb
