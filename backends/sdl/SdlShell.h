#pragma once
// The desktop shell: SDL window and renderer with the portrait canvas fitted to it (Letterbox:
// taller on a taller window, the scene's backdrop in the bars, nothing of the scene drawn
// outside the canvas), the
// platform services built on SDL, pointer input for the scene, the immediate-mode pass, and
// screenshots. Headless shells use SDL's offscreen video driver and a silent audio driver.
#include "backends/sdl/BackendLog.h"
#include "backends/sdl/SdlDrawList.h"
#include "engine/serial/Fields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eb {

class World;
class Camera;
class EventSystem;
struct Services;
class SdlAudio;
class SdlHaptics;
class SdlUrlOpener;
class SdlScreenSettings;
class SdlRenderTextures;
class ImGuiLayer;
class TextureCache;
class TextCache;
class UiRenderer;
class SdlInput;
class SdlFullscreen;
class DrawListPlayer;
class FrameCache;

struct ShellOptions {
  int windowWidth = 450;
  int windowHeight = 800;
  bool fullscreen = false;
  bool headless = false;
  std::string assetsDir;  // pictures and sounds are looked up below it
  std::string font;       // empty: found through fontconfig
  std::string storeHost;
  std::string packageId;
  // A window's identity for the desktop: the class a window manager matches with the menu entry
  // (the app id) and the picture beside its title. Empty: SDL's defaults. Headless: unused.
  std::string windowClass;
  std::string windowIcon;  // a PNG file
  BackendLog log;
};

class SdlShell {
 public:
  // nullptr with error set when SDL, the window, the renderer or the font cannot be had.
  static std::unique_ptr<SdlShell> create(const ShellOptions& options, std::string& error);
  ~SdlShell();
  SdlShell(const SdlShell&) = delete;
  SdlShell& operator=(const SdlShell&) = delete;

  // Puts the shell's services into services (audio, haptics, addresses, screen, render
  // textures, immediate-mode pass); the rest is left as it is.
  void connect(Services& services);

  // Handles every pending SDL event; pointer input goes to events when given. Then suspends
  // the audio while the window is hidden or minimised (the music rests), resuming it when the
  // window is back. Returns false once the window was closed (or SDL asked to quit).
  bool pollEvents(EventSystem* events);
  // The canvas size for the window's shape now, and the world's canvas set to it (before a
  // step, so the frame is laid out for the window it is drawn in).
  Vec2 canvasSize() const;
  void fitCanvas(World& world) const;
  // Draws a frame: the scene (when given), then the immediate-mode windows. The whole output
  // is left on the screen target (for capture()).
  void render(const World* world);
  // As render(), but leaves the screen untouched and returns false when the frame shows exactly
  // what the last one showed: nothing then needs presenting. The window's loop uses it.
  bool renderChanged(const World* world);
  void present();
  // Ends a frame that renderChanged() found unchanged: nothing is presented.
  void skipPresent();
  // Ends a frame that is neither drawn nor presented (headless runs, where nobody looks):
  // cameras still learn the size they draw at, and the frame's key presses are forgotten as
  // present() forgets them. A screenshot calls render() first.
  void skipFrame(const World* world);
  // The current frame as a PNG; call after render() and before present().
  bool saveScreenshot(const std::string& file, std::string& error);
  // The whole output as an RGBA32 surface (the caller frees it); nullptr on failure.
  SDL_Surface* capture();
  // The frame drawn whole, straight onto the screen, leaving the kept frame as it was: what
  // the kept frame must equal (tests). Call after render().
  SDL_Surface* captureDrawnWhole(const World* world);
  // True when the last frames are kept and redrawn in parts (the software renderer).
  bool keepsFrames() const { return frameCache_ != nullptr; }
  // Commands drawn and output pixels covered by the last render's redrawn parts.
  std::size_t lastCommandsDrawn() const;
  long long lastPixelsDrawn() const;

  // Called with true when the window gains focus and false when it loses it.
  void setFocusHook(std::function<void(bool)> hook) { focusHook_ = std::move(hook); }
  // Esc and the back key of a phone (AC_BACK), unless a developer window has the keyboard.
  void setBackHook(std::function<void()> hook) { backHook_ = std::move(hook); }
  void toggleFullscreen();
  bool isFullscreen() const;
  // True while the window is hidden or minimised: nothing drawn would be seen.
  bool hidden() const;
  // Sleeps up to seconds, or less when an event arrives (a shown window picks up at once).
  void waitForEvent(double seconds);
  bool quitRequested() const { return quit_; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SdlAudio& audio() { return *audio_; }
  SdlHaptics& haptics() { return *haptics_; }
  SdlUrlOpener& urls() { return *urls_; }
  SdlScreenSettings& screen() { return *screen_; }
  SdlRenderTextures& renderTextures() { return *renderTextures_; }
  ImGuiLayer& immediateUi() { return *imgui_; }
  TextureCache& textures() { return *textures_; }
  TextCache& texts() { return *texts_; }
  UiRenderer& uiRenderer() { return *ui_; }

 private:
  SdlShell() = default;
  // Draws what the cameras met by buildList() see into their textures.
  void renderCameras(const World& world);
  // The frame's drawing, backdrop included, into list_.
  void buildList(const World* world);
  void useCanvasCoordinates();
  float canvasHeight() const;
  bool drawFrame(const World* world, bool mustShow);
  // Gives every active camera the pixel size of its target; returns that target's texture
  // (nullptr: the screen).
  SDL_Texture* sizeCamera(Camera& camera);

  BackendLog log_;
  bool headless_ = false;
  bool quit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlHaptics> haptics_;
  std::unique_ptr<SdlUrlOpener> urls_;
  std::unique_ptr<SdlScreenSettings> screen_;
  std::unique_ptr<SdlRenderTextures> renderTextures_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<DrawListPlayer> player_;
  std::unique_ptr<FrameCache> frameCache_;  // null: every changed frame is drawn whole
  SdlDrawList list_;
  SdlDrawList cameraList_;
  std::vector<Camera*> cameras_;     // met by the last walk of the tree, for this frame only
  std::vector<std::uint64_t> keys_;  // of the frame last shown, without a kept frame
  std::vector<std::uint64_t> shownKeys_;
  bool exposed_ = true;        // the window must be shown again whatever changed
  bool windowsShown_ = false;  // developer windows were drawn over the last frame
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SdlFullscreen> fullscreen_;
  bool fullscreenAtStart_ = false;
  std::function<void(bool)> focusHook_;
  std::function<void()> backHook_;
};

}  // namespace eb
