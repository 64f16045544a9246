#pragma once
// Fits the portrait canvas into an output of any size. The canvas is always 720 units wide; on
// an output taller than 9:16 it grows taller (up to kMaxCanvasHeight), so the scene shows more
// of itself instead of bars; on a wider output it stays 720 x 1280, centred, with bars at the
// sides (or, past the tallest canvas, at the top and bottom), which the shell paints with the
// scene's backdrop. Output pixels have y growing downwards; canvas units have y growing upwards.
#include "engine/serial/Fields.h"

namespace eb {

class Letterbox {
 public:
  static constexpr float kCanvasWidth = 720.0f;
  static constexpr float kCanvasHeight = 1280.0f;  // the least height, at 9:16 and wider
  static constexpr float kMaxCanvasHeight = 1800.0f;

  Letterbox(float outputWidth, float outputHeight);

  float scale() const { return scale_; }
  // The canvas's height in canvas units for this output.
  float canvasHeight() const { return canvasHeight_; }
  // The canvas's place in the output, in output pixels.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return kCanvasWidth * scale_; }
  float height() const { return canvasHeight_ * scale_; }

  Vec2 outputToCanvas(Vec2 output) const;
  Vec2 canvasToOutput(Vec2 canvas) const;
  bool insideCanvas(Vec2 canvas) const;

 private:
  float scale_ = 1.0f;
  float canvasHeight_ = kCanvasHeight;
  float left_ = 0.0f;
  float top_ = 0.0f;
};

}  // namespace eb
