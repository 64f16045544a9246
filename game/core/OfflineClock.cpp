#include "game/core/OfflineClock.h"

#include "engine/platform/DeviceClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DateStamp.h"

namespace eb {

void OfflineClock::stampNow(PreferenceStore& store, const DeviceClock* clock) {
  if (clock == nullptr) return;
  store.setString(kKey, DateStamp::write(*clock, clock->localNow()));
}

std::int64_t OfflineClock::secondsSinceStamp(const PreferenceStore& store, const DeviceClock* clock) {
  if (clock == nullptr || !store.hasKey(kKey)) return 0;
  const DateTime stamp = DateStamp::read(*clock, store.getString(kKey));
  return DateStamp::secondsBetween(stamp, clock->localNow());
}

}  // namespace eb
