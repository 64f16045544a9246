#pragma once
// A device clock for tests and scripted runs: it stands still until it is set or advanced, and
// its local time is UTC plus a fixed offset.
#include "engine/platform/DeviceClock.h"

#include <cstdint>

namespace eb {

class ManualDeviceClock : public DeviceClock {
 public:
  // 2026-01-01 00:00:00 UTC, local time equal to UTC.
  ManualDeviceClock();
  explicit ManualDeviceClock(DateTime now, std::int64_t utcOffsetSeconds = 0);

  DateTime utcNow() const override { return now_; }
  DateTime toLocal(DateTime time) const override;
  DateTime toUtc(DateTime time) const override;

  // Sets the current instant; a local value is read with the current offset.
  void set(DateTime now);
  // Moves the clock by whole seconds; negative values set it back.
  void advance(std::int64_t seconds);
  // Local time = UTC + offset (east of Greenwich is positive), within a day either way.
  // The instant stays the same.
  void setUtcOffset(std::int64_t seconds);
  std::int64_t utcOffset() const { return offsetSeconds_; }

 private:
  DateTime now_;
  std::int64_t offsetSeconds_ = 0;
};

}  // namespace eb
