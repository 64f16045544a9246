#pragma once
// The device's wall clock, as opposed to the game clock: it keeps running while the game is
// closed, so booster reloads and offline earnings are measured on it. Tests set it by hand.
#include "engine/platform/DateTime.h"

namespace eb {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;

  virtual DateTime utcNow() const = 0;
  // The same instant on the device's local calendar; a local value is returned as it is.
  virtual DateTime toLocal(DateTime time) const = 0;
  // The same instant in UTC; a UTC value is returned as it is.
  virtual DateTime toUtc(DateTime time) const = 0;

  DateTime localNow() const { return toLocal(utcNow()); }
};

}  // namespace eb
