/*
 * Tests an object's canvas rectangle against the screen corner by corner; both yes-or-no checks
 * are thresholds on that one count, so they share its edge rules.
 */
#include "game/scenery/RendererExtensions.h"

#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eb {

int RendererExtensions::CountCornersVisibleFrom(const GameObject& rectTransform, const Camera* camera) {
  const Vec2 screen = camera != nullptr ? camera->screenSize() : rectTransform.world().canvasSize();
  const Rect r = rectTransform.worldRect();
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  int count = 0;
  for (const Vec2& corner : corners) {
    const Vec2 p = camera != nullptr ? camera->worldToScreen(corner) : corner;
    // A rectangle that exactly fills a 100 by 50 canvas from (0, 0) scores 1 without a camera:
    // only the corner at the origin passes, so IsFullyVisibleFrom is false.
    if (p.x >= 0.0f && p.x < screen.x && p.y >= 0.0f && p.y < screen.y) ++count;
  }
  return count;
}

bool RendererExtensions::IsFullyVisibleFrom(const GameObject& rectTransform, const Camera* camera) {
  return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool RendererExtensions::IsVisibleFrom(const GameObject& rectTransform, const Camera* camera) {
  return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

}  // namespace eb
