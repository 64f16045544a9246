#pragma once
// Fits the portrait canvas into an output of any size, keeping its aspect ratio with bars on
// the sides or at the top and bottom. Output pixels have y growing downwards; canvas units
// have y growing upwards.
#include "engine/serial/Fields.h"

namespace eb {

class Letterbox {
 public:
  static constexpr float kCanvasWidth = 720.0f;
  static constexpr float kCanvasHeight = 1280.0f;

  Letterbox(float outputWidth, float outputHeight);

  float scale() const { return scale_; }
  // The canvas's place in the output, in output pixels.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return kCanvasWidth * scale_; }
  float height() const { return kCanvasHeight * scale_; }

  Vec2 outputToCanvas(Vec2 output) const;
  Vec2 canvasToOutput(Vec2 canvas) const;
  bool insideCanvas(Vec2 canvas) const;

 private:
  float scale_ = 1.0f;
  float left_ = 0.0f;
  float top_ = 0.0f;
};

}  // namespace eb
