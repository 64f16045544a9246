#pragma once
// Haptic feedback. The kinds are those a phone's feedback generators offer; each platform
// chooses its own pattern for them (the desktop one rumbles a game controller).
namespace eb {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

inline const char* hapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "selection";
    case HapticKind::Success:
      return "success";
    case HapticKind::Warning:
      return "warning";
    case HapticKind::Failure:
      return "failure";
    case HapticKind::LightImpact:
      return "light impact";
    case HapticKind::MediumImpact:
      return "medium impact";
    case HapticKind::HeavyImpact:
      return "heavy impact";
  }
  return "unknown";
}

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  // Feedback generators live between prepare() and release(); feedback outside that span
  // still works, it may only start a little later.
  virtual void prepare() = 0;
  virtual void release() = 0;
  // The device's standard vibration.
  virtual void deviceVibrate() = 0;
  // A plain vibration from the haptics service.
  virtual void vibrate() = 0;
  virtual void feedback(HapticKind kind) = 0;
};

}  // namespace eb
