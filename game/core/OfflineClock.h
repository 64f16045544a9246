#pragma once
// The "lastTimeEarn" stamp: written at every earning, read once at start to measure how long
// the game was away.
#include <cstdint>
#include <string>

namespace eb {

class PreferenceStore;
class DeviceClock;

class OfflineClock {
 public:
  static constexpr const char* kKey = "lastTimeEarn";

  // Saves the device's local time now under "lastTimeEarn" (without a clock nothing is saved).
  // The caller stamps at every earning, so the text of the last instant written is kept in
  // `last` and made again only when the device clock has moved. The trip through the local
  // calendar (which may shift an instant of a repeated or skipped hour) is asked of the clock
  // once per UTC second: the calendar only changes at whole seconds, and the page's clock takes
  // a while to answer.
  struct LastStamp {
    bool valid = false;
    std::int64_t utcTicks = 0;
    std::string text;
    bool tripKnown = false;
    std::int64_t tripSecond = 0;  // the UTC second the shift was asked for
    std::int64_t tripShift = 0;   // ticks the local trip added
  };
  static void stampNow(PreferenceStore& store, const DeviceClock* clock, LastStamp& last);
  // Whole seconds from the saved stamp to now, 0 when no stamp was saved; negative when the
  // device clock was set back. A stamp that cannot be read is no stamp (0): its text is kept
  // under a backup key (SaveGuard), the key is stamped now and *kept names the backup key.
  static std::int64_t secondsSinceStamp(PreferenceStore& store, const DeviceClock* clock,
                                        std::string* kept = nullptr);
};

}  // namespace eb
