/*
 * Owns the textures behind the ids it hands out and remembers which camera draws into which of
 * them. The engine works with ids alone, while the backend can look up the SDL texture and the
 * letterbox behind them.
 */
#pragma once
// RenderTextures as SDL_Renderer target textures. The screen is the canvas's letterboxed area
// of the renderer's output.
#include "backends/sdl/BackendLog.h"
#include "backends/sdl/Letterbox.h"
#include "engine/platform/RenderTextures.h"

#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eb {

class SdlRenderTextures final : public RenderTextures {
 public:
  SdlRenderTextures(SDL_Renderer* renderer, BackendLog log);
  ~SdlRenderTextures() override;
  SdlRenderTextures(const SdlRenderTextures&) = delete;
  SdlRenderTextures& operator=(const SdlRenderTextures&) = delete;

  RenderTextureId create(int width, int height, int depthBits) override;
  void release(RenderTextureId id) override;
  bool exists(RenderTextureId id) const override { return textures_.count(id) != 0; }
  int width(RenderTextureId id) const override;
  int height(RenderTextureId id) const override;

  void setCameraTarget(const Camera& camera, RenderTextureId id) override;
  RenderTextureId cameraTarget(const Camera& camera) const override;

  int screenWidth() const override;
  int screenHeight() const override;
  Vec2 worldToScreen(Vec2 world) const override;

  // Null for 0 and for ids not in the table. The texture stays owned here and is gone after
  // release().
  SDL_Texture* texture(RenderTextureId id) const;
  Letterbox letterbox() const;
  const std::map<RenderTextureId, SDL_Texture*>& all() const { return textures_; }
  // Cameras without a live target are dropped.
  void forgetCamera(const Camera& camera) { targets_.erase(&camera); }

 private:
  // Not owned; it must outlive this object, whose destructor still destroys textures.
  SDL_Renderer* renderer_;
  BackendLog log_;
  std::map<RenderTextureId, SDL_Texture*> textures_;
  // Keyed by address and not owning: a camera should be forgotten before it is destroyed, or a new
  // one at the same address would inherit its target.
  std::map<const Camera*, RenderTextureId> targets_;
  RenderTextureId next_ = 1;
};

}  // namespace eb
