#pragma once
// HapticsService felt as rumble on the first connected game controller; without one each
// request becomes a debug log line.
#include "backends/sdl/BackendLog.h"
#include "engine/platform/HapticsService.h"

typedef struct _SDL_GameController SDL_GameController;

namespace eb {

struct RumblePattern {
  unsigned short lowFrequency;   // 0..65535
  unsigned short highFrequency;  // 0..65535
  unsigned int milliseconds;
};

class SdlHaptics final : public HapticsService {
 public:
  explicit SdlHaptics(BackendLog log);
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void prepare() override;
  void release() override;
  void deviceVibrate() override;
  void vibrate() override;
  void feedback(HapticKind kind) override;

  // Called by the shell when controllers are plugged in or out.
  void controllersChanged();
  bool hasController() const { return controller_ != nullptr; }

  static RumblePattern patternFor(HapticKind kind);

 private:
  void rumble(const RumblePattern& p, const char* what);
  void openController();
  void closeController();

  BackendLog log_;
  SDL_GameController* controller_ = nullptr;
  bool prepared_ = false;
};

}  // namespace eb
