/*
 * Computes the box and texture range in order: fit the aspect, cut both by the fill, then mirror
 * the range for flips. Each step works on the result of the one before.
 */
#include "engine/ui/ImageLayout.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace eb {

bool layoutImage(const Image& image, float x, float y, float w, float h, int pictureWidth, int pictureHeight,
                 bool flipX, bool flipY, ImageLayout& out) {
  out = ImageLayout{x, y, w, h};
  if (image.preserveAspect && pictureWidth > 0 && pictureHeight > 0) {
    // The smaller ratio fits both sides: a 200x100 picture in a 100x100 box gets s = 0.5, so
    // 100x50, moved down 25.
    const float s = std::min(w / static_cast<float>(pictureWidth), h / static_cast<float>(pictureHeight));
    out.w = static_cast<float>(pictureWidth) * s;
    out.h = static_cast<float>(pictureHeight) * s;
    out.x = x + (w - out.w) * 0.5f;
    out.y = y + (h - out.h) * 0.5f;
  }
  // A full 0..1 range mirrors onto itself, so leaving before the flips changes nothing.
  if (image.imageType() != ImageType::Filled) return true;
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return false;
  switch (image.fillMethodKind()) {
    case FillMethod::Horizontal:
      if (image.fillOrigin == 1) {
        out.x += out.w * (1.0f - amount);
        out.u0 = 1.0f - amount;
      } else {
        out.u1 = amount;
      }
      out.w *= amount;
      break;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) {  // from the top
        out.v1 = amount;
      } else {
        out.y += out.h * (1.0f - amount);
        out.v0 = 1.0f - amount;
      }
      out.h *= amount;
      break;
    case FillMethod::Radial360:
      out.radial = amount;
      return true;
  }
  // Only the texture range turns, not the box: 0..0.25 becomes 0.75..1.
  if (flipX) {
    const float a = out.u0;
    out.u0 = 1.0f - out.u1;
    out.u1 = 1.0f - a;
  }
  if (flipY) {
    const float a = out.v0;
    out.v0 = 1.0f - out.v1;
    out.v1 = 1.0f - a;
  }
  return true;
}

}  // namespace eb
