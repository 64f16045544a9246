#pragma once
// Display settings the game asks for at start: keep the screen awake, and a frame rate.
namespace eb {

class ScreenSettings {
 public:
  virtual ~ScreenSettings() = default;
  // True keeps the screen awake (no screen saver, no dimming) while the game runs.
  virtual void setNeverSleep(bool neverSleep) = 0;
  virtual bool neverSleep() const = 0;
  // Frames per second the frame loop aims for; 0 or less means as fast as the display allows.
  virtual void setTargetFrameRate(int framesPerSecond) = 0;
  virtual int targetFrameRate() const = 0;
};

}  // namespace eb
