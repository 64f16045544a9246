#pragma once
// The "lastTimeEarn" stamp: written at every earning, read once at start to measure how long
// the game was away.
#include <cstdint>

namespace eb {

class PreferenceStore;
class DeviceClock;

class OfflineClock {
 public:
  static constexpr const char* kKey = "lastTimeEarn";

  // Saves the device's local time now under "lastTimeEarn" (without a clock nothing is saved).
  static void stampNow(PreferenceStore& store, const DeviceClock* clock);
  // Whole seconds from the saved stamp to now, 0 when no stamp was saved; negative when the
  // device clock was set back. An unreadable stamp counts from the year 1.
  static std::int64_t secondsSinceStamp(const PreferenceStore& store, const DeviceClock* clock);
};

}  // namespace eb
