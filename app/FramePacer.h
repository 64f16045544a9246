#pragma once
// Paces the window's frame loop. Shown, it aims at a frame rate (the player's --fps or saved
// "frameRate" first, else what the game asked for, else 60); hidden or minimised, nothing is
// drawn and the rules step a few times a second. Every step is the real time since the last
// one, up to a cap that stops a stalled machine from becoming one giant step; the cap is above
// the hidden interval, so hiding the window loses no game time. A hidden wake-up plays its time
// in frames no longer than a shown frame: a routine waits from the frame it resumed in, so longer
// frames would pay fewer ticks. Pure: the caller measures time.
namespace eb {

class FramePacer {
 public:
  static constexpr int kDefaultFrameRate = 60;
  static constexpr int kMaxFrameRate = 240;
  static constexpr double kHiddenInterval = 0.2;  // seconds between hidden steps
  static constexpr double kMaxStep = 0.25;        // shown
  static constexpr double kMaxHiddenStep = 1.0;   // hidden: waits may overshoot under load

  // 0 or less: no choice of the player's.
  void setPlayerFrameRate(int framesPerSecond) { player_ = framesPerSecond; }
  // 0 or less: the game asked for nothing.
  void setGameFrameRate(int framesPerSecond) { game_ = framesPerSecond; }
  int frameRate() const;

  // The game step for realElapsed seconds since the previous step.
  double step(double realElapsed, bool hidden) const;
  // How many equal frames play a step: none longer than a frame at the default rate.
  static int slices(double step);
  // How long to wait before the next frame, when this one took spent seconds.
  double wait(double spent, bool hidden) const;

 private:
  int player_ = 0;
  int game_ = 0;
};

}  // namespace eb
