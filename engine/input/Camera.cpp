/*
 * Converts between pixels and world units through one scale, unitsPerPixel, measured from the
 * screen centre, and finds the active camera.
 */
#include "engine/input/Camera.h"

#include "engine/scene/World.h"

#include <cmath>

namespace eb {

float Camera::unitsPerPixel() const {
  // Written as a negated comparison so that a NaN height gives 0 too.
  if (!(screen_.y > 0.0f) || !std::isfinite(orthographicSize)) return 0.0f;
  return 2.0f * orthographicSize / screen_.y;
}

Vec2 Camera::screenToWorld(Vec2 pixel) const {
  float u = unitsPerPixel();
  return {center.x + (pixel.x - screen_.x * 0.5f) * u, center.y + (pixel.y - screen_.y * 0.5f) * u};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  float u = unitsPerPixel();
  // A zero scale would divide by zero, so the origin is returned.
  if (u == 0.0f) return {};
  return {screen_.x * 0.5f + (world.x - center.x) / u, screen_.y * 0.5f + (world.y - center.y) / u};
}

Camera* Camera::main(const World& world) {
  if (!world.anyOfExactType<Camera>()) return nullptr;
  for (Camera* c : world.componentsOfType<Camera>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace eb
