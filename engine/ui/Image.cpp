/*
 * Turns the authored type and fill names into enums and keeps the fill amount in range. Unknown
 * names warn at creation and then use the fallback.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eb {

namespace {
float clamp01(float v) {
  // Comparisons with NaN are false, so std::clamp would let it through.
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float Image::fillAmount() const {
  // Clamped on reading as well, since fields() hands out the member itself and so bypasses the
  // setter.
  return clamp01(fillAmount_);
}

void Image::setFillAmount(float amount) {
  fillAmount_ = clamp01(amount);
}

void Image::onCreate() {
  if (type != "Simple" && type != "Sliced" && type != "Filled")
    debugWarning("Image \"" + gameObject().path() + "\": unknown type \"" + type + "\"");
  if (fillMethod != "Horizontal" && fillMethod != "Vertical" && fillMethod != "Radial360")
    debugWarning("Image \"" + gameObject().path() + "\": unknown fill method \"" + fillMethod + "\"");
}

ImageType Image::imageType() const {
  if (type == "Sliced") return ImageType::Sliced;
  if (type == "Filled") return ImageType::Filled;
  return ImageType::Simple;
}

FillMethod Image::fillMethodKind() const {
  if (fillMethod == "Vertical") return FillMethod::Vertical;
  if (fillMethod == "Radial360") return FillMethod::Radial360;
  return FillMethod::Horizontal;
}

}  // namespace eb
