/*
 * Remembers the never-sleep wish and passes it to the page as 1 or 0.
 */
#include "backends/web/WebScreenSettings.h"

#include "backends/web/WebBridge.h"

namespace eb {

void WebScreenSettings::setNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  eb_web_wake_lock(neverSleep ? 1 : 0);
}

}  // namespace eb
