/*
 * Converts between local times and the decimal stamps kept in the save. Writing goes through UTC
 * and reading goes back through the device clock, so a stamp means the same instant after a change
 * of time zone.
 */
#include "game/core/DateStamp.h"

#include "engine/platform/DeviceClock.h"

#include <charconv>

namespace eb {
namespace {

constexpr std::uint64_t kLocalFlag = 1ULL << 63;
constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string DateStamp::write(const DeviceClock& clock, DateTime time) {
  const DateTime utc = clock.toUtc(time);
  const std::uint64_t bits =
      (static_cast<std::uint64_t>(DateTime::clampTicks(utc.ticks)) & kTicksMask) | kLocalFlag;
  // The set top bit makes the signed value the ticks minus 2^63: 630822816000000000 ticks become
  // -8592549220854775808.
  return std::to_string(static_cast<std::int64_t>(bits));
}

DateTime DateStamp::read(const DeviceClock& clock, std::string_view text) {
  return tryRead(clock, text).value_or(DateTime::localTime(0));
}

std::optional<DateTime> DateStamp::tryRead(const DeviceClock& clock, std::string_view text) {
  text = trim(text);
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The ptr test refuses trailing characters, so "12x" is no stamp although from_chars reads the
  // 12.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
  if (ticks > DateTime::kMaxTicks || ticks == 0) return std::nullopt;
  return clock.toLocal(DateTime::utc(ticks));
}

// A gap of 19000000 ticks gives 1 second, and -19000000 gives -1.
std::int64_t DateStamp::secondsBetween(DateTime from, DateTime to) {
  // Integer division truncates towards zero, as the elapsed time is meant to.
  return to.ticksSince(from) / DateTime::kTicksPerSecond;
}

}  // namespace eb
