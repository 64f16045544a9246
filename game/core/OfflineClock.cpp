#include "game/core/OfflineClock.h"

#include <charconv>
#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PreferenceStore.h"

namespace eb {

namespace {

// Date stamp: UTC ticks in bits 0-61, bit 62 clear, bit 63 set, as signed decimal text.
std::string writeStamp(DateTime local, const DeviceClock& clock) {
  const DateTime utc = clock.toUtc(local);
  const std::uint64_t bits = static_cast<std::uint64_t>(utc.ticks) | (std::uint64_t{1} << 63);
  return std::to_string(static_cast<std::int64_t>(bits));
}

DateTime readStamp(const std::string& text, const DeviceClock& clock) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) value = 0;
  const std::uint64_t ticks = static_cast<std::uint64_t>(value) & ~(std::uint64_t{3} << 62);
  return clock.toLocal(DateTime::utc(static_cast<std::int64_t>(ticks)));
}

}  // namespace

void OfflineClock::stampNow(PreferenceStore& store, const DeviceClock* clock) {
  if (clock == nullptr) return;
  store.setString(kKey, writeStamp(clock->localNow(), *clock));
}

std::int64_t OfflineClock::secondsSinceStamp(const PreferenceStore& store, const DeviceClock* clock) {
  if (clock == nullptr || !store.hasKey(kKey)) return 0;
  const DateTime stamp = readStamp(store.getString(kKey), *clock);
  return clock->localNow().ticksSince(stamp) / DateTime::kTicksPerSecond;
}

}  // namespace eb
