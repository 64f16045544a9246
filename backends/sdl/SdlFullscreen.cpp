/*
 * Switches the window between its windowed place and the whole display by one of two routes,
 * chosen on entry by asking whether a window manager runs. byHand_ remembers the manual route, so
 * leaving undoes the same one that was taken.
 */
#include "backends/sdl/SdlFullscreen.h"

#include <SDL_syswm.h>

#ifdef EB_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eb {

bool SdlFullscreen::isFullscreen() const {
  return byHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlFullscreen::windowManagerRuns() const {
#ifdef EB_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Other video drivers, and a failed query, count as managed, so they take SDL's normal route.
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names its check window on the root.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The True above asks for an existing atom without creating it; None means no program on this
  // display has named it yet.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                        &type, &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  // Xlib allocates the property data, and it must be released whether or not it matched.
  if (data != nullptr) XFree(data);
  return found;
#else
  return true;
#endif
}

void SdlFullscreen::set(bool fullscreen) {
  if (fullscreen == isFullscreen()) return;
  if (!fullscreen) {
    if (byHand_) {
      byHand_ = false;
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    return;
  }
  if (windowManagerRuns()) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  // Nothing has changed yet at this point, so a failure leaves the window and byHand_ as they
  // were.
  if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
  // The old place is saved before the resize below overwrites it.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  byHand_ = true;
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_SetWindowPosition(window_, display.x, display.y);
}

}  // namespace eb
