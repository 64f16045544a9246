#include "backends/sdl/SdlScreenSettings.h"

#include <SDL.h>

#include <algorithm>

namespace eb {

void SdlScreenSettings::setNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  if (neverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlScreenSettings::setTargetFrameRate(int framesPerSecond) {
  // More than a display can show only burns power.
  frameRate_ = framesPerSecond <= 0 ? 0 : std::min(framesPerSecond, 240);
}

}  // namespace eb
