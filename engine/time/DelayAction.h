#pragma once
// The delayed action every game class offers under this name: waits `time` game seconds, then
// runs `action` if one was given. The caller starts it on itself; a stopped one never runs it.
#include "engine/time/Routine.h"

#include <functional>

namespace eb {

Routine DelayAction(float time, std::function<void()> action);
// The same for an action that changes nothing an estate's payout reads or adds to (traffic, a
// label's end): its wait is quiet, so a long frame may fold the payouts due before it.
Routine QuietDelayAction(float time, std::function<void()> action);

}  // namespace eb
