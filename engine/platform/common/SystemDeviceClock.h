#pragma once
// The system clock (desktop and page): the system time, and local time by the process's time zone (TZ).
#include "engine/platform/DeviceClock.h"

namespace eb {

class SystemDeviceClock : public DeviceClock {
 public:
  DateTime utcNow() const override;
  DateTime toLocal(DateTime time) const override;
  // A local time that the clocks skipped or repeated (a daylight-saving change) is resolved
  // the way the C library's mktime resolves it.
  DateTime toUtc(DateTime time) const override;
};

}  // namespace eb
