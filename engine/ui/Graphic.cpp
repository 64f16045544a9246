#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace eb {

Color Graphic::drawColor() const {
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  c.a *= crossFadeAlpha_ * CanvasGroup::alphaFor(gameObject());
  return c;
}

bool Graphic::isRaycastable() const {
  return raycastTarget && isActiveAndEnabled() && CanvasGroup::blocksRaycastsFor(gameObject());
}

}  // namespace eb
