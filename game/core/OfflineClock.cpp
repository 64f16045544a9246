/*
 * Writes the moment of the latest earning and measures the time since then. The caller owns the
 * LastStamp, which spares stampNow from formatting again while the clock's ticks are unchanged.
 * Without a clock stampNow leaves the store alone and secondsSinceStamp gives 0.
 */
#include "game/core/OfflineClock.h"

#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DateStamp.h"

namespace eb {

void OfflineClock::stampNow(PreferenceStore& store, const DeviceClock* clock, LastStamp& last) {
  if (clock == nullptr) return;
  // The stamp is made from the UTC ticks of the local now alone (DateStamp::write).
  const DateTime utc = clock->toUtc(clock->localNow());
  if (!last.valid || last.utcTicks != utc.ticks) {
    last.text = DateStamp::write(*clock, utc);
    last.utcTicks = utc.ticks;
    last.valid = true;
  }
  // Runs for a reused text too, so the key is set after each call with a clock.
  store.setString(kKey, last.text);
}

std::int64_t OfflineClock::secondsSinceStamp(const PreferenceStore& store, const DeviceClock* clock) {
  if (clock == nullptr || !store.hasKey(kKey)) return 0;
  const DateTime stamp = DateStamp::read(*clock, store.getString(kKey));
  return DateStamp::secondsBetween(stamp, clock->localNow());
}

}  // namespace eb
