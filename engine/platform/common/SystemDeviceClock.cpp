/*
 * Reads the system clock as 100-nanosecond ticks and converts between UTC and local time through
 * the C library. Both conversions return a time already of the wanted kind unchanged; otherwise
 * they work in whole seconds and carry the sub-second fraction around the C calls, which have no
 * field for it. When the C library cannot convert a time, its ticks stay as they are and only the
 * kind changes.
 */
#include "engine/platform/common/SystemDeviceClock.h"

#include <chrono>
#include <ctime>

namespace eb {
namespace {

std::tm toTm(const CivilTime& c) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = c.hour;
  tm.tm_min = c.minute;
  tm.tm_sec = c.second;
  return tm;
}

CivilTime fromTm(const std::tm& tm, std::int32_t fraction) {
  CivilTime c;
  c.year = tm.tm_year + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  c.fraction = fraction;
  return c;
}

}  // namespace

DateTime SystemDeviceClock::utcNow() const {
  using namespace std::chrono;
  const auto since = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
      system_clock::now().time_since_epoch());
  return DateTime::utc(DateTime::kUnixEpochTicks + since.count());
}

DateTime SystemDeviceClock::toLocal(DateTime time) const {
  if (time.local) return time;
  const std::int32_t fraction = time.civil().fraction;
  const std::time_t t = static_cast<std::time_t>(time.unixSeconds());
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return DateTime::localTime(time.ticks);
  return DateTime::fromCivil(fromTm(tm, fraction), true);
}

DateTime SystemDeviceClock::toUtc(DateTime time) const {
  if (!time.local) return time;
  const CivilTime c = time.civil();
  std::tm tm = toTm(c);
  tm.tm_isdst = -1;  // let the time zone rules decide
  // mktime's -1 is also a valid second; an untouched tm_yday tells a failure apart.
  tm.tm_yday = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && tm.tm_yday == -1) return DateTime::utc(time.ticks);
  return DateTime::fromUnixSeconds(static_cast<std::int64_t>(t)).plusTicks(c.fraction);
}

}  // namespace eb
