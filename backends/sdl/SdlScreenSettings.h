#pragma once
// ScreenSettings for the desktop: the screen saver is held off while the game wants the
// screen awake; the frame loop paces itself by targetFrameRate().
#include "engine/platform/ScreenSettings.h"

namespace eb {

class SdlScreenSettings final : public ScreenSettings {
 public:
  void setNeverSleep(bool neverSleep) override;
  bool neverSleep() const override { return neverSleep_; }
  void setTargetFrameRate(int framesPerSecond) override;
  int targetFrameRate() const override { return frameRate_; }

 private:
  bool neverSleep_ = false;
  int frameRate_ = 60;
};

}  // namespace eb
