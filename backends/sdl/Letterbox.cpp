/*
 * Derives one scale and the two bar offsets at construction; both conversions use them, each
 * undoing the other, with the y axis flipped on the way.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>

namespace eb {

Letterbox::Letterbox(float outputWidth, float outputHeight) {
  if (outputWidth <= 0.0f || outputHeight <= 0.0f) return;  // a minimised window: identity
  // The tighter axis decides: 1920x1080 gives min(2.667, 0.84375), so the canvas is 607.5 wide and
  // left_ is 656.25.
  scale_ = std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
  left_ = (outputWidth - width()) * 0.5f;
  top_ = (outputHeight - height()) * 0.5f;
}

Vec2 Letterbox::outputToCanvas(Vec2 output) const {
  return {(output.x - left_) / scale_, kCanvasHeight - (output.y - top_) / scale_};
}

Vec2 Letterbox::canvasToOutput(Vec2 canvas) const {
  return {left_ + canvas.x * scale_, top_ + (kCanvasHeight - canvas.y) * scale_};
}

bool Letterbox::insideCanvas(Vec2 canvas) const {
  return canvas.x >= 0.0f && canvas.x <= kCanvasWidth && canvas.y >= 0.0f && canvas.y <= kCanvasHeight;
}

}  // namespace eb
