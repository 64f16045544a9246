#pragma once
// Points in time as the game saves them ("lastTimeEarn", the booster reload keys): the decimal
// text of a signed 64-bit integer whose bits 0-61 hold the UTC ticks (100 ns since 0001-01-01),
// bit 62 clear and bit 63 set, so the text is negative: 2000-01-01 00:00 UTC is
// "-8592549220854775808".
#include "engine/platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eb {

class DeviceClock;

class DateStamp {
 public:
  // The stamp of time (a local time is converted to UTC first).
  static std::string write(const DeviceClock& clock, DateTime time);

  // The local time of a stamp. Text that is not a signed 64-bit integer (surrounding spaces
  // aside), or whose ticks lie beyond the year 9999, reads as the instant 0: local
  // 0001-01-01 00:00:00. Bits 62 and 63 are ignored.
  static DateTime read(const DeviceClock& clock, std::string_view text);
  // The same, but nullopt for every text read() takes for the instant 0, and for the instant 0
  // itself, which the game never writes: a stamp that says nothing.
  static std::optional<DateTime> tryRead(const DeviceClock& clock, std::string_view text);

  // to minus from in whole seconds, truncated towards zero; negative when to is earlier.
  static std::int64_t secondsBetween(DateTime from, DateTime to);
};

}  // namespace eb
