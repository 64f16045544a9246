/*
 * Two independent fields keep the last values set, without range checks, and the getters return
 * them.
 */
#pragma once
// ScreenSettings for tests: only remembers what was asked.
#include "engine/platform/ScreenSettings.h"

namespace eb {

class RecordingScreenSettings : public ScreenSettings {
 public:
  void setNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
  bool neverSleep() const override { return neverSleep_; }
  void setTargetFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
  int targetFrameRate() const override { return frameRate_; }

 private:
  bool neverSleep_ = false;
  // Stays 0 until setTargetFrameRate is called, which tells an untouched rate from a requested 60.
  int frameRate_ = 0;
};

}  // namespace eb
