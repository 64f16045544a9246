#pragma once
// The remaining-time texts of the booster reloads and the profit periods: whole units, the
// fraction of a second dropped, each field written with at least two digits.
#include <string>

namespace eb {

class Countdown {
 public:
  // "00:05:30" for 330 seconds.
  static std::string hoursMinutesSeconds(float seconds);
  // "05:00" for 300 seconds; minutes go past 59 ("61:01").
  static std::string minutesSeconds(float seconds);
};

}  // namespace eb
