#include "backends/sdl/SdlShell.h"

#include "backends/sdl/DrawListPlayer.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/FrameCache.h"
#include "backends/sdl/ImGuiLayer.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFullscreen.h"
#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderTextures.h"
#include "backends/sdl/SdlScreenSettings.h"
#include "backends/sdl/SdlUrlOpener.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureCache.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasBackdrop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace eb {
namespace {

constexpr int kLogicalWidth = static_cast<int>(Letterbox::kCanvasWidth);

// True for an OpenGL renderer on a rasterizer that runs on the processor (Mesa's llvmpipe,
// softpipe or swrast), unless the environment chose the render driver.
bool rasterizesOnTheProcessor(SDL_Renderer* renderer) {
  // SDL_GetHint also sees the environment variable of the same name, so a driver chosen there ends
  // the check.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen != nullptr && *chosen != '\0') return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  // The prefix covers SDL's OpenGL and OpenGL ES drivers alike.
  if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program need not link to OpenGL. The call needs a current
  // context, which the renderer just created has made.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (name == nullptr) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(soft) != std::string_view::npos) return true;
  return false;
}

// Left to itself, SDL shows the software renderer's pixels through an OpenGL texture, which on
// a processor rasterizer costs as much again as the drawing; the plain window surface is copied
// to the display as it is. The environment may still choose.
void showSoftwarePixelsPlainly() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

std::unique_ptr<SdlShell> SdlShell::create(const ShellOptions& options, std::string& error) {
  FontLookup font = FontLocator::find(options.font);
  if (font.path.empty()) {
    error = font.error;
    return nullptr;
  }
  if (options.headless) {
    // Hints yield to the environment, so a test may still pick another driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Software drawing straight into the window surface: no GL stack is loaded (faster to
    // start, and nothing is left behind when SDL unloads it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!options.headless && !options.windowClass.empty()) {
    // SDL 2 reads the window class from the environment when its video starts; one the player
    // set is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlShell> shell(new SdlShell());
  shell->log_ = options.log;
  shell->headless_ = options.headless;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0 && shell->log_)
    shell->log_(std::string("no game controller support: ") + SDL_GetError());

  // Fullscreen comes after the window exists: without a window manager it is made by hand.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  shell->window_ = SDL_CreateWindow("Estate Block", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.windowWidth, options.windowHeight, flags);
  if (shell->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(shell->window_, 180, 320);
  if (!options.headless && !options.windowIcon.empty()) {
    if (SDL_Surface* icon = IMG_Load(options.windowIcon.c_str())) {
      SDL_SetWindowIcon(shell->window_, icon);
      SDL_FreeSurface(icon);
    } else if (shell->log_) {
      shell->log_("no window icon: " + std::string(IMG_GetError()));
    }
  }
  shell->fullscreen_ = std::make_unique<SdlFullscreen>(shell->window_);
  // Once the window is on screen: a window not yet shown keeps the place it was created at.
  shell->fullscreenAtStart_ = options.fullscreen;
  if (!options.headless) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen != nullptr && SDL_strcasecmp(chosen, "software") == 0) showSoftwarePixelsPlainly();
    shell->renderer_ =
        SDL_CreateRenderer(shell->window_, -1,
                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (shell->renderer_ != nullptr && rasterizesOnTheProcessor(shell->renderer_)) {
      // GL drawn by the processor costs more than SDL's own software renderer for the same
      // frame; an explicitly chosen driver is kept.
      if (shell->log_)
        shell->log_("OpenGL has no graphics card behind it: drawing with SDL's software renderer");
      SDL_DestroyRenderer(shell->renderer_);
      shell->renderer_ = nullptr;
    }
  }
  if (shell->renderer_ == nullptr) {
    showSoftwarePixelsPlainly();
    shell->renderer_ =
        SDL_CreateRenderer(shell->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (shell->renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  shell->useCanvasCoordinates();

  const std::filesystem::path assets(options.assetsDir);
  shell->audio_ = std::make_unique<SdlAudio>((assets / "sounds").string(), shell->log_);
  shell->haptics_ = std::make_unique<SdlHaptics>(shell->log_);
  shell->urls_ = std::make_unique<SdlUrlOpener>(options.storeHost, options.packageId, shell->log_);
  shell->screen_ = std::make_unique<SdlScreenSettings>();
  shell->renderTextures_ = std::make_unique<SdlRenderTextures>(shell->renderer_, shell->log_);
  shell->imgui_ = std::make_unique<ImGuiLayer>(shell->window_, shell->renderer_, font.path);
  shell->textures_ = std::make_unique<TextureCache>(shell->renderer_, options.assetsDir, shell->log_);
  shell->texts_ = std::make_unique<TextCache>(shell->renderer_, font.path, shell->log_);
  shell->ui_ = std::make_unique<UiRenderer>(*shell->textures_, *shell->texts_, shell->renderTextures_.get());
  shell->player_ = std::make_unique<DrawListPlayer>(shell->renderer_);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(shell->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    // Drawn by the processor, pixels cost: the last frame is kept and redrawn where it changed.
    shell->player_->setWholePixels(true);
    shell->frameCache_ = std::make_unique<FrameCache>(shell->renderer_, *shell->player_,
                                                      SDL_GetWindowPixelFormat(shell->window_));
  }
  shell->input_ = std::make_unique<SdlInput>(shell->window_, shell->renderer_);
  return shell;
}

SdlShell::~SdlShell() {
  // Everything that holds SDL objects goes before the renderer and SDL itself.
  input_.reset();
  // The frame cache refers to the player, and the UI renderer to the caches below it, so the users
  // go first.
  frameCache_.reset();
  player_.reset();
  ui_.reset();
  texts_.reset();
  textures_.reset();
  imgui_.reset();
  renderTextures_.reset();
  urls_.reset();
  screen_.reset();
  haptics_.reset();
  audio_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // The quit is called only if the font library is still up.
  if (TTF_WasInit() != 0) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

// The pointers are borrowed: the services must not be used after the shell is gone.
void SdlShell::connect(Services& services) {
  services.audio = audio_.get();
  services.haptics = haptics_.get();
  services.urls = urls_.get();
  services.screen = screen_.get();
  services.renderTextures = renderTextures_.get();
  services.immediateUi = imgui_.get();
}

void SdlShell::toggleFullscreen() {
  fullscreen_->toggle();
}

bool SdlShell::isFullscreen() const {
  return fullscreen_->isFullscreen();
}

// A headless window never counts as hidden, so frames are still drawn there.
bool SdlShell::hidden() const {
  return !headless_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlShell::waitForEvent(double seconds) {
  // Cut down to whole milliseconds: 0.25 waits up to 250, while 0.0005 becomes 0 and returns at
  // once.
  const int ms = static_cast<int>(seconds * 1000.0);
  // With a null event SDL leaves the event in the queue, where pollEvents() finds it.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlShell::pollEvents(EventSystem* events) {
  if (fullscreenAtStart_) {
    fullscreenAtStart_ = false;
    SDL_PumpEvents();
    fullscreen_->set(true);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    const bool takenByWindows = imgui_->handleEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (focusHook_) focusHook_(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          if (events != nullptr) events->reset();  // a press must not stay held
          if (focusHook_) focusHook_(false);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          quit_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) toggleFullscreen();
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0 &&
            !takenByWindows && backHook_)
          backHook_();
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        haptics_->controllersChanged();
        break;
      default:
        if (!takenByWindows && events != nullptr) input_->handle(e, *events);
        break;
    }
  }
  // Out of sight, out of hearing: the game plays on silently until the window comes back.
  audio_->setSuspended(hidden());
  return !quit_;
}

// Gives the camera the size of what it draws into and returns its texture, or null for a camera on
// the screen, which gets the letterboxed canvas's size.
SDL_Texture* SdlShell::sizeCamera(Camera& camera) {
  const RenderTextureId target = renderTextures_->cameraTarget(camera);
  SDL_Texture* texture = renderTextures_->texture(target);
  if (texture == nullptr) {
    const Letterbox box = renderTextures_->letterbox();
    camera.setScreenSize({box.width(), box.height()});
  } else {
    camera.setScreenSize({static_cast<float>(renderTextures_->width(target)),
                          static_cast<float>(renderTextures_->height(target))});
  }
  return texture;
}

// Walks the cameras gathered by the last buildList(), so that must run first. Cameras without a
// texture are only sized here, as their view is the main list.
void SdlShell::renderCameras(const World& world) {
  for (Camera* camera : cameras_) {
    SDL_Texture* texture = sizeCamera(*camera);
    if (texture == nullptr) continue;
    const RenderTextureId target = renderTextures_->cameraTarget(*camera);
    const float tw = static_cast<float>(renderTextures_->width(target));
    const float th = static_cast<float>(renderTextures_->height(target));
    const float viewHeight = 2.0f * camera->orthographicSize;
    // Written as a negated comparison so that NaN is caught too. Such a camera's texture keeps its
    // earlier contents.
    if (!(viewHeight > 0.0f) || !std::isfinite(viewHeight)) continue;
    CanvasView view;
    // A 256x512 texture with orthographicSize 640 has a view 1280 high and a scale of 0.4. Its
    // view is 1280 * 256 / 512 = 640 wide, so originX lies 320 left of the centre.
    view.scale = th / viewHeight;
    view.canvasHeight = viewHeight;
    view.originX = camera->center.x - 0.5f * viewHeight * tw / th;
    view.originY = camera->center.y - camera->orthographicSize;
    // Names the camera's own texture, since SDL cannot draw from a texture while it is the render
    // target.
    view.excludedTexture = target;
    view.targetWidth = tw;
    view.targetHeight = th;
    // One list serves all cameras in turn, so each must be played before the next clears it.
    cameraList_.clear();
    ui_->draw(world, view, cameraList_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 24, 28, 40, 255);
    SDL_RenderClear(renderer_);
    player_->play(cameraList_);
  }
  // Whatever is drawn next belongs on the window, not in the last camera's texture.
  SDL_SetRenderTarget(renderer_, nullptr);
}

float SdlShell::canvasHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox(static_cast<float>(w), static_cast<float>(h)).canvasHeight();
}

void SdlShell::useCanvasCoordinates() {
  // Input is read in canvas units between frames: SDL maps the window to this logical size.
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, static_cast<int>(canvasHeight()));
}

Vec2 SdlShell::canvasSize() const {
  return {Letterbox::kCanvasWidth, canvasHeight()};
}

void SdlShell::fitCanvas(World& world) const {
  world.setCanvasSize(canvasSize());
}

void SdlShell::buildList(const World* world) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Letterbox box(static_cast<float>(w), static_cast<float>(h));
  list_.clear();
  cameras_.clear();
  // The bars around the canvas in the scene's colours (black without a backdrop), meeting at
  // its horizon, then the canvas's own backdrop.
  const auto backdrop = [this](SDL_FRect r, Color c) {
    SdlDrawCommand& d = list_.add();
    d.blend = false;
    d.r = static_cast<Uint8>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
    d.g = static_cast<Uint8>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
    d.b = static_cast<Uint8>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    d.dst = r;
  };
  const CanvasBackdrop* scene = world != nullptr ? CanvasBackdrop::of(*world) : nullptr;
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float horizon = std::clamp(
      std::round(box.canvasToOutput({0.0f, scene != nullptr ? scene->horizon : 0.0f}).y), 0.0f, fh);
  backdrop({0.0f, 0.0f, fw, horizon}, scene != nullptr ? scene->top : black);
  backdrop({0.0f, horizon, fw, fh - horizon}, scene != nullptr ? scene->bottom : black);
  backdrop({box.left(), box.top(), box.width(), box.height()},
           Color{24.0f / 255.0f, 28.0f / 255.0f, 40.0f / 255.0f, 1.0f});
  if (world == nullptr) return;
  CanvasView view;
  view.scale = box.scale();
  view.offsetX = box.left();
  view.offsetY = box.top();
  view.canvasHeight = box.canvasHeight();
  view.clipToCanvas = true;
  view.targetWidth = static_cast<float>(w);
  view.targetHeight = static_cast<float>(h);
  ui_->draw(*world, view, list_, &cameras_);
}

bool SdlShell::drawFrame(const World* world, bool mustShow) {
  SDL_SetRenderTarget(renderer_, nullptr);
  // Commands are in output pixels; input keeps SDL's canvas coordinates between frames.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  buildList(world);
  // The list only names the cameras' textures: they are drawn into before it is played.
  if (world != nullptr) renderCameras(*world);
  texts_->endFrame();
  ui_->endFrame();
  // Developer windows drawn over the scene; the frame after the last one closed shows the scene
  // whole again.
  const bool windows = imgui_->hasPasses() && imgui_->prepare();
  const bool windowsGone = windowsShown_ && !windows;
  windowsShown_ = windows;
  bool changed = false;
  if (frameCache_ != nullptr) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    changed = frameCache_->update(list_, w, h);
    if (changed || mustShow || windows || windowsGone || exposed_) {
      if (frameCache_->usable())
        frameCache_->show();
      else
        player_->play(list_);
    }
  } else {
    list_.keys(keys_, player_->wholePixels());
    changed = keys_ != shownKeys_;
    keys_.swap(shownKeys_);
    if (changed || mustShow || windows || windowsGone || exposed_) player_->play(list_);
  }
  const bool shown = changed || mustShow || windows || windowsGone || exposed_;
  exposed_ = false;
  if (windows) imgui_->draw();  // in window coordinates
  player_->endFrame();
  useCanvasCoordinates();
  return shown;
}

void SdlShell::render(const World* world) {
  drawFrame(world, true);
}

bool SdlShell::renderChanged(const World* world) {
  return drawFrame(world, false);
}

std::size_t SdlShell::lastCommandsDrawn() const {
  // Without a cache this is the length of the current list, even if that frame was not shown.
  return frameCache_ != nullptr ? frameCache_->lastCommandsDrawn() : list_.commands().size();
}

long long SdlShell::lastPixelsDrawn() const {
  // 0 without a frame cache means the pixels were not counted, not that none were drawn.
  return frameCache_ != nullptr ? frameCache_->lastPixelsDrawn() : 0;
}

SDL_Surface* SdlShell::captureDrawnWhole(const World* world) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  buildList(world);
  player_->play(list_);
  useCanvasCoordinates();
  return capture();
}

void SdlShell::present() {
  SDL_RenderPresent(renderer_);
  imgui_->endFrame();
}

// Ends a frame that was not shown: the display keeps its picture, but the developer windows' frame
// must still be closed.
void SdlShell::skipPresent() {
  imgui_->endFrame();
}

// For a frame that is not drawn at all. Active cameras are still sized, so code that reads them
// sees the current output size; they come from the world, because cameras_ is only refreshed by
// drawing.
void SdlShell::skipFrame(const World* world) {
  if (world != nullptr)
    for (Camera* camera : world->componentsOfType<Camera>())
      if (camera->isActiveAndEnabled()) sizeCamera(*camera);
  imgui_->endFrame();
}

SDL_Surface* SdlShell::capture() {
  SDL_RenderSetLogicalSize(renderer_, 0, 0);  // read the whole output, bars included
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                                 surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  useCanvasCoordinates();
  return surface;
}

bool SdlShell::saveScreenshot(const std::string& file, std::string& error) {
  SDL_Surface* surface = capture();
  // A failed capture skips the save, so IMG_SavePNG() is not handed a null surface.
  const bool ok = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
  // SDL_image reports through SDL's own error text, so one call covers both a failed capture and a
  // failed save.
  if (!ok) error = "cannot write screenshot '" + file + "': " + SDL_GetError();
  if (surface != nullptr) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace eb
