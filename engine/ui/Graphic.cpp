/*
 * Works out the colour a graphic is drawn in and whether the pointer can hit it, asking
 * CanvasGroup what the object and its ancestors contribute.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"

namespace eb {

float Graphic::greyOf(Color c) {
  // Lightness as the eye weighs the channels.
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Graphic::drawColor() const {
  return drawColorUnder(CanvasGroup::alphaFor(gameObject()));
}

Color Graphic::drawColorUnder(float groupAlpha) const {
  Color base = color;
  // Greying comes before the tint, so a coloured tint still shows on the grey.
  if (greyed_) {
    const float l = greyOf(base);
    base = {l, l, l, base.a};
  }
  Color c{base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, base.a * tint_.a};
  c.a *= crossFadeAlpha_ * groupAlpha;
  return c;
}

bool Graphic::isRaycastable() const {
  return raycastTarget && isActiveAndEnabled() && CanvasGroup::blocksRaycastsFor(gameObject());
}

}  // namespace eb
