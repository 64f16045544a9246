#pragma once
// The browser page's shell: the canvas fitted to the page (720 units wide, as tall as the page's
// safe area allows, centred with the scene's backdrop around it), the platform services on the
// page's APIs, pointer input for the scene, and drawing through CanvasRenderer (only what
// changed since the last frame).
#include "backends/web/CanvasRenderer.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebHaptics.h"
#include "backends/web/WebPictures.h"
#include "backends/web/WebScreenSettings.h"
#include "backends/web/WebStorage.h"
#include "backends/web/WebTextMeasure.h"
#include "backends/web/WebUrlOpener.h"
#include "engine/scene/RectTransform.h"

#include <memory>
#include <string>

namespace eb {

class World;
class EventSystem;
class CanvasBackdrop;
struct Services;

class WebShell {
 public:
  // assetsDir is where the page's file system holds the assets (pictures are decoded from it).
  WebShell(const std::string& assetsDir, std::string storeHost, std::string packageId);
  WebShell(const WebShell&) = delete;
  WebShell& operator=(const WebShell&) = delete;

  // Puts the shell's services into services (audio, haptics, addresses, screen); the rest is
  // left as it is. There are no render textures and no immediate-mode windows on the page.
  void connect(Services& services);
  // True once every picture found at start is decoded: the first frame waits for it.
  bool picturesReady() const;
  // Hands the pointer events since the last frame to events.
  void pollEvents(EventSystem& events);
  void render(const World& world);
  // The canvas size for the page's shape now.
  Vec2 canvasSize() const;
  // The colours painted around the canvas; black without a backdrop.
  void setBackdrop(const CanvasBackdrop* backdrop);

  WebStorage& storage() { return storage_; }
  const CanvasRenderer& renderer() const { return renderer_; }

 private:
  WebAudio audio_;
  WebHaptics haptics_;
  WebUrlOpener urls_;
  WebScreenSettings screen_;
  WebStorage storage_;
  WebPictures pictures_;
  WebTextMeasure measure_;
  CanvasRenderer renderer_;
  bool checking_;  // ?damage-check=1: every frame is also painted whole and compared (tests)
};

}  // namespace eb
