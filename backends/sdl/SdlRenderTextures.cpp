/*
 * Keeps two tables: ids to SDL target textures, and cameras to the ids they draw into. An id must
 * exist before a camera can be pointed at it, and releasing the texture also removes the cameras'
 * links to it. Id 0 stands for no texture, which for a camera means the screen. Screen measures
 * are worked out afresh from the renderer's output size on each call, so they follow a resized
 * window.
 */
#include "backends/sdl/SdlRenderTextures.h"

#include "backends/sdl/Letterbox.h"

#include <SDL.h>

#include <cmath>
#include <string>

namespace eb {

SdlRenderTextures::SdlRenderTextures(SDL_Renderer* renderer, BackendLog log)
    : renderer_(renderer), log_(std::move(log)) {}

// Has to run while the renderer is alive, since destroying an SDL renderer takes its textures with
// it.
SdlRenderTextures::~SdlRenderTextures() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
}

RenderTextureId SdlRenderTextures::create(int width, int height, int /*depthBits*/) {
  if (width <= 0 || height <= 0) return 0;  // nothing to draw into
  SDL_RendererInfo info{};
  // A reported maximum of 0 sets no limit here; creation itself then decides.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      (width > info.max_texture_width || height > info.max_texture_height)) {
    if (log_)
      log_("render texture " + std::to_string(width) + "x" + std::to_string(height) +
           " is larger than this renderer allows");
    return 0;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (t == nullptr) {
    if (log_) log_(std::string("cannot create a render texture: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // A coarse render texture is meant to look pixelated when shown larger.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // Ids count upwards and are not handed out again after release, so an old id finds nothing
  // instead of a newer texture.
  RenderTextureId id = next_++;
  textures_.emplace(id, t);
  return id;
}

void SdlRenderTextures::release(RenderTextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
  // Cameras that drew into this texture fall back to the screen. erase() returns the next entry,
  // because the erased iterator can no longer be advanced.
  for (auto t = targets_.begin(); t != targets_.end();) {
    if (t->second == id)
      t = targets_.erase(t);
    else
      ++t;
  }
}

void SdlRenderTextures::setCameraTarget(const Camera& camera, RenderTextureId id) {
  // An unknown id clears the target just as 0 does, so no link to a missing texture is stored.
  if (id == 0 || !exists(id))
    targets_.erase(&camera);
  else
    targets_[&camera] = id;
}

RenderTextureId SdlRenderTextures::cameraTarget(const Camera& camera) const {
  auto it = targets_.find(&camera);
  return it == targets_.end() ? 0 : it->second;
}

int SdlRenderTextures::width(RenderTextureId id) const {
  int w = 0;
  if (SDL_Texture* t = texture(id)) SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
  return w;
}

int SdlRenderTextures::height(RenderTextureId id) const {
  int h = 0;
  if (SDL_Texture* t = texture(id)) SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
  return h;
}

SDL_Texture* SdlRenderTextures::texture(RenderTextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second;
}

Letterbox SdlRenderTextures::letterbox() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox(static_cast<float>(w), static_cast<float>(h));
}

int SdlRenderTextures::screenWidth() const {
  // Rounded to the nearest pixel: a canvas 607.5 wide counts as 608.
  return static_cast<int>(std::lround(letterbox().width()));
}

int SdlRenderTextures::screenHeight() const {
  return static_cast<int>(std::lround(letterbox().height()));
}

// Only scales, with no bar offset and no y flip: at scale 0.5, (100, 200) becomes (50, 100),
// measured from the canvas's corner.
Vec2 SdlRenderTextures::worldToScreen(Vec2 world) const {
  const float s = letterbox().scale();
  return {world.x * s, world.y * s};
}

}  // namespace eb
