#pragma once
// Fullscreen on and off for the game's window (F11, --fullscreen). With a window manager the
// window asks it for the desktop's fullscreen. Without one (a bare X server, a kiosk) nobody
// honours that request: SDL would draw for a screen-sized window that never grew and show a
// zoomed slice of the picture. There the window is moved over the whole display and resized
// by hand instead, and put back where it was on the way out.
#include <SDL.h>

namespace eb {

class SdlFullscreen {
 public:
  explicit SdlFullscreen(SDL_Window* window) : window_(window) {}

  void toggle() { set(!isFullscreen()); }
  void set(bool fullscreen);
  bool isFullscreen() const;
  // Whether a window manager that handles fullscreen requests runs (always true on video
  // drivers other than X11).
  bool windowManagerRuns() const;

 private:
  SDL_Window* window_;
  bool byHand_ = false;  // fullscreen made by resizing the window
  SDL_Rect windowed_{};  // where the window stood before
};

}  // namespace eb
