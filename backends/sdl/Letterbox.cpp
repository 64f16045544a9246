#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eb {

Letterbox::Letterbox(float outputWidth, float outputHeight) {
  if (outputWidth <= 0.0f || outputHeight <= 0.0f) return;  // a minimised window: identity
  // Whole canvas units, so the layout does not move by fractions as a window is dragged.
  canvasHeight_ =
      std::clamp(std::round(kCanvasWidth * outputHeight / outputWidth), kCanvasHeight, kMaxCanvasHeight);
  scale_ = std::min(outputWidth / kCanvasWidth, outputHeight / canvasHeight_);
  left_ = (outputWidth - width()) * 0.5f;
  top_ = (outputHeight - height()) * 0.5f;
}

Vec2 Letterbox::outputToCanvas(Vec2 output) const {
  return {(output.x - left_) / scale_, canvasHeight_ - (output.y - top_) / scale_};
}

Vec2 Letterbox::canvasToOutput(Vec2 canvas) const {
  return {left_ + canvas.x * scale_, top_ + (canvasHeight_ - canvas.y) * scale_};
}

bool Letterbox::insideCanvas(Vec2 canvas) const {
  return canvas.x >= 0.0f && canvas.x <= kCanvasWidth && canvas.y >= 0.0f && canvas.y <= canvasHeight_;
}

}  // namespace eb
