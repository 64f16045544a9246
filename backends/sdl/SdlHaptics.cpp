/*
 * Plays each haptic request as a timed rumble on one game controller, opened on first need.
 * Preparing opens it early and asks for it to be reopened after a replug, while releasing closes
 * it and ends that wish. A request that cannot be felt ends as a log line and is not an error for
 * the caller.
 */
#include "backends/sdl/SdlHaptics.h"

#include <SDL.h>

#include <string>

namespace eb {

SdlHaptics::SdlHaptics(BackendLog log) : log_(std::move(log)) {}

SdlHaptics::~SdlHaptics() {
  closeController();
}

RumblePattern SdlHaptics::patternFor(HapticKind kind) {
  // Short, distinct feels: impacts differ in strength, notifications in length.
  switch (kind) {
    case HapticKind::Selection:
      return {0x0000, 0x4000, 20};
    case HapticKind::Success:
      return {0x6000, 0x9000, 120};
    case HapticKind::Warning:
      return {0x8000, 0x6000, 180};
    case HapticKind::Failure:
      return {0xC000, 0x4000, 250};
    case HapticKind::LightImpact:
      return {0x2000, 0x5000, 30};
    case HapticKind::MediumImpact:
      return {0x6000, 0x8000, 45};
    case HapticKind::HeavyImpact:
      return {0xC000, 0xC000, 60};
  }
  // Reached only by a value outside the cases above; the result is a rumble of no strength and no
  // length.
  return {0, 0, 0};
}

void SdlHaptics::openController() {
  if (controller_ != nullptr) return;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  // Joysticks without a controller mapping are skipped, and one that fails to open gives the next
  // its turn.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_ != nullptr) return;
  }
}

void SdlHaptics::closeController() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

void SdlHaptics::prepare() {
  prepared_ = true;
  openController();
}

void SdlHaptics::release() {
  prepared_ = false;
  closeController();
}

void SdlHaptics::controllersChanged() {
  // An unplugged controller has to be closed first, because openController() does nothing while a
  // handle is held.
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_FALSE) closeController();
  if (prepared_) openController();
}

void SdlHaptics::rumble(const RumblePattern& p, const char* what) {
  // A request works without prepare(), and also after release(). The controller opened here then
  // stays open until release(), its removal or destruction.
  if (controller_ == nullptr) openController();
  if (controller_ == nullptr ||
      SDL_GameControllerRumble(controller_, p.lowFrequency, p.highFrequency, p.milliseconds) != 0) {
    if (log_) log_(std::string("haptics: ") + what + " (no game controller that rumbles)");
  }
}

void SdlHaptics::deviceVibrate() {
  rumble({0xA000, 0xA000, 400}, "standard vibration");
}

void SdlHaptics::vibrate() {
  rumble({0x8000, 0x8000, 300}, "vibration");
}

void SdlHaptics::feedback(HapticKind kind) {
  rumble(patternFor(kind), hapticKindName(kind));
}

}  // namespace eb
