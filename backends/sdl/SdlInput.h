#pragma once
// Turns SDL mouse, touch and wheel events into the pointer input of an EventSystem, in canvas
// units. Touch drives the pointer with its first finger; the mouse events SDL synthesises from
// touch are ignored so a tap is not seen twice.
#include "engine/serial/Fields.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace eb {

class EventSystem;

class SdlInput {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer);

  // True when the event was pointer input (forwarded to events).
  bool handle(const SDL_Event& event, EventSystem& events);

  // A point in the renderer's logical coordinates (y down; the logical size is the canvas's)
  // as canvas units (y up).
  Vec2 logicalToCanvas(float x, float y) const;

 private:
  Vec2 fingerToCanvas(float nx, float ny) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool fingerDown_ = false;
  long long finger_ = 0;
  Vec2 last_{};
};

}  // namespace eb
