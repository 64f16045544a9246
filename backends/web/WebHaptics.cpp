/*
 * Turns each haptic request into one vibration of fixed length in milliseconds; feedback groups
 * its kinds into three strengths of 10, 25 and 50.
 */
#include "backends/web/WebHaptics.h"

#include "backends/web/WebBridge.h"

namespace eb {

void WebHaptics::deviceVibrate() {
  eb_web_vibrate(400);
}

void WebHaptics::vibrate() {
  eb_web_vibrate(200);
}

void WebHaptics::feedback(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
    case HapticKind::LightImpact:
      eb_web_vibrate(10);
      break;
    case HapticKind::MediumImpact:
    case HapticKind::Success:
      eb_web_vibrate(25);
      break;
    case HapticKind::HeavyImpact:
    case HapticKind::Warning:
    case HapticKind::Failure:
      eb_web_vibrate(50);
      break;
  }
}

}  // namespace eb
