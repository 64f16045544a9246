#pragma once
// The delayed action every game class offers under this name: waits `time` game seconds, then
// runs `action` if one was given. The caller starts it on itself; a stopped one never runs it.
#include "engine/time/Routine.h"

#include <functional>

namespace eb {

Routine DelayAction(float time, std::function<void()> action);

}  // namespace eb
