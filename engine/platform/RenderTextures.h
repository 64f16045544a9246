#pragma once
// Off-screen pictures a camera renders into, and the screen the main camera shows.
// The screen is the part of the display the canvas covers; screen coordinates are pixels with
// the origin at its bottom left, like canvas units.
#include "engine/serial/Fields.h"

namespace eb {

class Camera;

// 0 means "no texture".
using RenderTextureId = int;

class RenderTextures {
 public:
  virtual ~RenderTextures() = default;

  // A new texture of width x height pixels; depthBits is accepted for compatibility and
  // ignored by 2-D backends. Returns 0 when either size is 0 or less or creation failed.
  virtual RenderTextureId create(int width, int height, int depthBits) = 0;
  // Releasing 0 or an unknown id does nothing; a camera rendering into it goes back to the screen.
  virtual void release(RenderTextureId id) = 0;
  virtual bool exists(RenderTextureId id) const = 0;
  virtual int width(RenderTextureId id) const = 0;   // 0 for an unknown id
  virtual int height(RenderTextureId id) const = 0;  // 0 for an unknown id

  // From the next frame on, camera draws the scene into id instead of the screen (0: the screen).
  virtual void setCameraTarget(const Camera& camera, RenderTextureId id) = 0;
  virtual RenderTextureId cameraTarget(const Camera& camera) const = 0;

  // The screen size in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  // A canvas point as the main camera puts it on the screen (pixels, origin bottom left).
  virtual Vec2 worldToScreen(Vec2 world) const = 0;
};

}  // namespace eb
