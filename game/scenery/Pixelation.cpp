#include "game/scenery/Pixelation.h"

#include "engine/platform/RenderTextures.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"

#include <cmath>

namespace eb {

void Pixelation::onCreate() {
  layout();
}

void Pixelation::onLateUpdate() {
  if (gameObject().size() != laidOutSize_) layout();
}

void Pixelation::layout() {
  laidOutSize_ = gameObject().size();
  RenderTextures* textures = world().services().renderTextures;
  RawImage* image = gameObject().getComponent<RawImage>();
  if (textures == nullptr || cam == nullptr || image == nullptr) return;
  // One texture at a time: the previous one goes before the next is made.
  if (const RenderTextureId old = textures->cameraTarget(*cam); old != 0) textures->release(old);
  // Halves round to the even neighbour (nearbyint in the default rounding mode).
  const float w = laidOutSize_.x;
  const float h = laidOutSize_.y;
  if (std::nearbyint(w) < 0.0f || std::nearbyint(h) < 0.0f) return;
  const RenderTextureId id = textures->create(static_cast<int>(std::nearbyint(w * scale)),
                                              static_cast<int>(std::nearbyint(h * scale)), 24);
  textures->setCameraTarget(*cam, id);
  image->renderTexture = textures->cameraTarget(*cam);
}

}  // namespace eb
