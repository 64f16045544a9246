#pragma once
// A point in time on the device's calendar: ticks of 100 ns since 0001-01-01 00:00:00
// (proleptic Gregorian), either as UTC or as the device's local wall-clock time.
//
// Local and UTC values of the same instant have different ticks; a DeviceClock converts
// between them. Subtracting two points compares their ticks as they are, so both should be
// of the same kind (the game subtracts local from local).
//
// Ticks are kept within the calendar, 0 to kMaxTicks (9999-12-31 23:59:59.9999999); the
// factory functions and arithmetic clamp to that range.
#include <cstdint>

namespace eb {

// A calendar breakdown of a DateTime; fraction is the ticks within the second (0 to 9999999).
struct CivilTime {
  int year = 1;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int32_t fraction = 0;
};

struct DateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  std::int64_t ticks = 0;
  bool local = false;

  static DateTime utc(std::int64_t ticks) { return {clampTicks(ticks), false}; }
  static DateTime localTime(std::int64_t ticks) { return {clampTicks(ticks), true}; }
  static DateTime fromUnixSeconds(std::int64_t seconds, bool local = false);
  // Fields outside their ranges carry over (month 13 is January of the next year).
  static DateTime fromCivil(const CivilTime& civil, bool local = false);

  // Whole seconds since 1970-01-01 of the same kind, rounded down.
  std::int64_t unixSeconds() const;
  CivilTime civil() const;

  DateTime plusSeconds(std::int64_t seconds) const;
  DateTime plusTicks(std::int64_t delta) const;
  // this minus from, in ticks; saturates instead of overflowing.
  std::int64_t ticksSince(DateTime from) const;

  static std::int64_t clampTicks(std::int64_t ticks);

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace eb
