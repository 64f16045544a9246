/*
 * Converts SDL pointer events to canvas positions and passes them to the EventSystem as moves,
 * presses, releases and wheel turns. Mouse positions arrive in logical coordinates and only need y
 * flipped; finger positions go through window pixels first. The last position is remembered
 * because wheel events are sent at that point.
 */
#include "backends/sdl/SdlInput.h"

#include "backends/sdl/Letterbox.h"
#include "engine/input/EventSystem.h"

#include <SDL.h>

namespace eb {
namespace {

// The left button and any extra buttons map to 0.
int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

SdlInput::SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

Vec2 SdlInput::logicalToCanvas(float x, float y) const {
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  // With a logical height of 1280, y = 100 from the top becomes 1180 from the bottom. A height of
  // 0 means no logical size is set, so the least canvas height stands in.
  return {x, (h > 0 ? static_cast<float>(h) : Letterbox::kCanvasHeight) - y};
}

// Takes touch positions as fractions of the window: 0.5 across a 400-wide window is pixel 200,
// which SDL then maps to logical coordinates, letterbox offset included.
Vec2 SdlInput::fingerToCanvas(float nx, float ny) const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  float lx = 0.0f;
  float ly = 0.0f;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(nx * static_cast<float>(w)),
                            static_cast<int>(ny * static_cast<float>(h)), &lx, &ly);
  return logicalToCanvas(lx, ly);
}

bool SdlInput::handle(const SDL_Event& e, EventSystem& events) {
  switch (e.type) {
    // SDL's renderer has already turned mouse positions into logical coordinates.
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      last_ = logicalToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      events.pointerMove(last_);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      last_ = logicalToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      events.pointerDown(last_, buttonIndex(e.button.button));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      last_ = logicalToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      events.pointerUp(last_, buttonIndex(e.button.button));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // preciseY keeps the fractions of a notch that smooth-scrolling devices send. Flipped events
      // have their sign turned back so both directions settings scroll alike.
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Wheel towards the player (negative) shows what is further down.
      if (notches != 0.0f) events.wheel(last_, -notches);
      // A purely horizontal turn sends nothing but still counts as handled.
      return true;
    }
    case SDL_FINGERDOWN:
      // The finger that went down first owns the pointer until it lifts. A second finger still
      // resting then stays ignored, because its motion never sets fingerDown_.
      if (fingerDown_) return false;  // one pointer: later fingers are ignored
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      last_ = fingerToCanvas(e.tfinger.x, e.tfinger.y);
      events.pointerDown(last_, 0);
      return true;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      last_ = fingerToCanvas(e.tfinger.x, e.tfinger.y);
      events.pointerMove(last_);
      return true;
    case SDL_FINGERUP:
      // Only the owning finger's lift ends the press; another finger's lift must not release it
      // early.
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return false;
      fingerDown_ = false;
      last_ = fingerToCanvas(e.tfinger.x, e.tfinger.y);
      events.pointerUp(last_, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace eb
