/*
 * Each coroutine keeps its by-value action in its frame across one wait.
 */
#include "engine/time/DelayAction.h"

namespace eb {

Routine DelayAction(float time, std::function<void()> action) {
  co_await Wait{time};
  // Calling an empty std::function would throw, and the promise then terminates.
  if (action) action();
}

Routine QuietDelayAction(float time, std::function<void()> action) {
  co_await WaitQuiet{time};
  if (action) action();
}

}  // namespace eb
