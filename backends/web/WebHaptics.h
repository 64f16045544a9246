#pragma once
// navigator.vibrate where the device has it; a pattern length per kind.
#include "engine/platform/HapticsService.h"

namespace eb {

class WebHaptics final : public HapticsService {
 public:
  void prepare() override {}
  void release() override {}
  void deviceVibrate() override;
  void vibrate() override;
  void feedback(HapticKind kind) override;
};

}  // namespace eb
