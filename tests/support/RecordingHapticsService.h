#pragma once
// A HapticsService for tests: each request is remembered as a word ("prepare", "release",
// "device vibrate", "vibrate") or the kind's name ("light impact").
#include "engine/platform/HapticsService.h"

#include <string>
#include <vector>

namespace eb {

class RecordingHapticsService : public HapticsService {
 public:
  void prepare() override { requests.emplace_back("prepare"); }
  void release() override { requests.emplace_back("release"); }
  void deviceVibrate() override { requests.emplace_back("device vibrate"); }
  void vibrate() override { requests.emplace_back("vibrate"); }
  void feedback(HapticKind kind) override { requests.emplace_back(hapticKindName(kind)); }

  std::vector<std::string> requests;
};

}  // namespace eb
