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

  void advance(float unscaledDelta) {
    unscaledDeltaTime = unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace eb
