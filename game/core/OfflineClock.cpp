/*
 * Writes the time of the last earning and measures the whole seconds since then. stampNow reuses
 * what the caller's LastStamp holds, and puts the text in the store without saving the store.
 * secondsSinceStamp reads that text back and compares it with the local time.
 */
#include "game/core/OfflineClock.h"

#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DateStamp.h"
#include "game/core/SaveGuard.h"

#include <optional>

namespace eb {

void OfflineClock::stampNow(PreferenceStore& store, const DeviceClock* clock, LastStamp& last) {
  if (clock == nullptr) return;
  // The stamp is made from the UTC ticks of the local now alone (DateStamp::write).
  const DateTime now = clock->utcNow();
  // Division truncates toward zero, so negative remainders need one less to give the floor: tick
  // -1 belongs to second -1, not to second 0.
  const std::int64_t second =
      now.ticks / DateTime::kTicksPerSecond - (now.ticks % DateTime::kTicksPerSecond < 0 ? 1 : 0);
  if (!last.tripKnown || last.tripSecond != second) {
    last.tripShift = clock->toUtc(clock->toLocal(now)).ticks - now.ticks;
    last.tripSecond = second;
    last.tripKnown = true;
  }
  const DateTime utc = DateTime::utc(now.ticks + last.tripShift);
  if (!last.valid || last.utcTicks != utc.ticks) {
    last.text = DateStamp::write(*clock, utc);
    last.utcTicks = utc.ticks;
    last.valid = true;
  }
  store.setString(kKey, last.text);
}

std::int64_t OfflineClock::secondsSinceStamp(PreferenceStore& store, const DeviceClock* clock,
                                             std::string* kept) {
  if (clock == nullptr || !store.hasKey(kKey)) return 0;
  const std::string text = store.getString(kKey);
  const std::optional<DateTime> stamp = DateStamp::tryRead(*clock, text);
  if (!stamp) {
    // Counting from the year 1 would offer the whole limit for any text at all.
    const std::string backup = SaveGuard::keep(store, kKey, text, SaveGuard::stampOf(clock));
    if (kept != nullptr) *kept = backup;
    // A fresh LastStamp has nothing cached, so the replacement text is made anew and the caller's
    // own cache stays untouched.
    LastStamp fresh;
    stampNow(store, clock, fresh);
    store.save();
    return 0;
  }
  return DateStamp::secondsBetween(*stamp, clock->localNow());
}

}  // namespace eb
