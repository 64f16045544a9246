/*
 * Joins the engine to the browser page through the eb_web_ calls. The constructor sets the page up
 * and requests the pictures, and connect lends out the shell's services. In a frame, pollEvents
 * turns the page's pointer records into EventSystem calls, while render has the renderer turn the
 * world into commands and rectangles for the page to draw.
 */
#include "backends/web/WebShell.h"

#include "backends/web/WebBridge.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasBackdrop.h"

#include <filesystem>

namespace eb {
namespace {

// "assets" becomes "assets/", "assets/" stays as it is, and an empty name becomes "/".
std::string withSlash(const std::string& dir) {
  return !dir.empty() && dir.back() == '/' ? dir : dir + "/";
}

// The page fills an array of these through eb_web_poll, so field order and the 4-byte widths must
// match what it writes.
struct PointerEventWords {
  std::int32_t kind;  // 1 down, 2 move, 3 up, 4 wheel
  float x;
  float y;
  float extra;  // the button, or the wheel's notches
};

}  // namespace

WebShell::WebShell(const std::string& assetsDir, std::string storeHost, std::string packageId)
    : urls_(std::move(storeHost), std::move(packageId)),
      renderer_(pictures_, measure_),
      checking_(webSetting("damage-check") == "1") {
  eb_web_setup();
  eb_web_assets(withSlash(assetsDir).c_str());
  eb_web_preload_pictures((withSlash(assetsDir) + "pictures").c_str());
}

// Services receives pointers to the shell's own members, so the shell must outlive their use.
void WebShell::connect(Services& services) {
  services.audio = &audio_;
  services.haptics = &haptics_;
  services.urls = &urls_;
  services.screen = &screen_;
}

bool WebShell::picturesReady() const {
  return eb_web_pictures_pending() == 0;
}

void WebShell::pollEvents(EventSystem& events) {
  PointerEventWords buffer[64];
  int n = 0;
  // A full batch asks for another: batches of 64, 64 and 2 take three calls.
  do {
    n = eb_web_poll(buffer, 64);
    for (int i = 0; i < n; ++i) {
      const PointerEventWords& e = buffer[i];
      const Vec2 at{e.x, e.y};
      const int button = static_cast<int>(e.extra);
      switch (e.kind) {
        case 1:
          events.pointerDown(at, button);
          break;
        case 2:
          events.pointerMove(at);
          break;
        case 3:
          events.pointerUp(at, button);
          break;
        case 4:
          if (e.extra != 0.0f) events.wheel(at, e.extra);
          break;
        default:
          break;
      }
    }
  } while (n == 64);
}

Vec2 WebShell::canvasSize() const {
  return {kCanvasWidth, eb_web_canvas_height()};
}

void WebShell::setBackdrop(const CanvasBackdrop* backdrop) {
  // Channels run from 0 to 1 here and are scaled by 255 for the page; alpha is not sent.
  const Color none{0.0f, 0.0f, 0.0f, 1.0f};
  const Color top = backdrop != nullptr ? backdrop->top : none;
  const Color bottom = backdrop != nullptr ? backdrop->bottom : none;
  eb_web_backdrop(top.r * 255.0f, top.g * 255.0f, top.b * 255.0f, bottom.r * 255.0f, bottom.g * 255.0f,
                  bottom.b * 255.0f, backdrop != nullptr ? backdrop->horizon : 0.0f);
}

void WebShell::render(const World& world) {
  const bool whole = eb_web_needs_whole() != 0;
  const DrawCommands& commands = renderer_.draw(world, whole, eb_web_canvas_scale());
  // Four floats make one rectangle, so 12 floats are passed as a count of 3.
  const std::vector<float>& rects = renderer_.rects();
  eb_web_draw(commands.data(), commands.size(), renderer_.mode(), rects.data(),
              static_cast<int>(rects.size() / 4));
  if (checking_) {
    const DrawCommands& all = renderer_.wholeCommands();
    eb_web_check_whole(all.data(), all.size());
  }
}

}  // namespace eb
