#pragma once
// Never sleep asks for the screen wake lock. The frame rate follows the display (the page
// draws on the browser's animation frames); the asked rate is kept for the game to read.
#include "engine/platform/ScreenSettings.h"

namespace eb {

class WebScreenSettings final : public ScreenSettings {
 public:
  void setNeverSleep(bool neverSleep) override;
  bool neverSleep() const override { return neverSleep_; }
  void setTargetFrameRate(int framesPerSecond) override { fps_ = framesPerSecond; }
  int targetFrameRate() const override { return fps_; }

 private:
  bool neverSleep_ = false;
  int fps_ = 60;
};

}  // namespace eb
