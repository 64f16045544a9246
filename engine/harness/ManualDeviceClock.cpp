/*
 * Keeps one UTC instant and a fixed offset, and turns UTC into local time and back by adding or
 * subtracting that offset. A value's local flag decides whether a conversion does anything, so a
 * second one changes nothing.
 */
#include "engine/harness/ManualDeviceClock.h"

namespace eb {

ManualDeviceClock::ManualDeviceClock() : now_(DateTime::fromCivil(CivilTime{2026, 1, 1, 0, 0, 0, 0})) {}

ManualDeviceClock::ManualDeviceClock(DateTime now, std::int64_t utcOffsetSeconds) {
  // The offset goes first: set() converts a local time with it.
  setUtcOffset(utcOffsetSeconds);
  set(now);
}

DateTime ManualDeviceClock::toLocal(DateTime time) const {
  if (time.local) return time;
  DateTime out = time.plusSeconds(offsetSeconds_);
  out.local = true;
  return out;
}

DateTime ManualDeviceClock::toUtc(DateTime time) const {
  if (!time.local) return time;
  DateTime out = time.plusSeconds(-offsetSeconds_);
  out.local = false;
  return out;
}

void ManualDeviceClock::set(DateTime now) {
  now_ = toUtc(now);
}

void ManualDeviceClock::advance(std::int64_t seconds) {
  now_ = now_.plusSeconds(seconds);
}

void ManualDeviceClock::setUtcOffset(std::int64_t seconds) {
  // Real zones stay within a day of UTC; the bound also keeps the negation below defined.
  constexpr std::int64_t kDay = 86'400;
  offsetSeconds_ = seconds < -kDay ? -kDay : (seconds > kDay ? kDay : seconds);
}

}  // namespace eb
