#pragma once
// The game clock: scaled time drives routines, timers and tweens; time scale 0 stands them still.
namespace eb {

struct GameClock {
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  float deltaTime = 0.0f;     // scaled seconds of the current frame
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  long long frameCount = 0;

  // Game-clock "now": scaled seconds since start.
  double now() const { return time; }

  void advance(float unscaledDelta) {
    // A negative or non-finite delta (a clock jump, a bad caller) must not run time backwards.
    if (!(unscaledDelta >= 0.0f) || unscaledDelta > 1e6f) unscaledDelta = 0.0f;
    float scale = timeScale >= 0.0f ? timeScale : 0.0f;
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * scale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace eb
