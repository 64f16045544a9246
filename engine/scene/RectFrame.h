#pragma once
// Where an object's own space lands on the canvas: a point p of it (origin at its rectangle's
// bottom-left, before scale) is origin + scale * p. An object's frame is its parent's frame
// stepped by its RectTransform (child()); the canvas's frame is the roots' parent. GameObject
// finds a frame by walking up to the root; a walk down the tree carries it along instead.
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eb {

struct RectFrame {
  Vec2 origin{};
  Vec2 scale{1.0f, 1.0f};
  Vec2 size{kCanvasWidth, kCanvasHeight};

  static RectFrame canvas(Vec2 canvasSize) { return {{}, {1.0f, 1.0f}, canvasSize}; }
  Vec2 apply(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
  // The frame of an object placed by r inside this one (its parent's).
  RectFrame child(const RectTransform& r) const {
    const Vec2 childSize = r.sizeIn(size);
    const Vec2 anchor = r.anchorPointIn(size);
    const Vec2 pivotOnCanvas = apply({anchor.x + r.anchoredPosition.x, anchor.y + r.anchoredPosition.y});
    const Vec2 childScale{scale.x * r.localScale.x, scale.y * r.localScale.y};
    return {{pivotOnCanvas.x - childScale.x * r.pivot.x * childSize.x,
             pivotOnCanvas.y - childScale.y * r.pivot.y * childSize.y},
            childScale,
            childSize};
  }
  // The object's rectangle on the canvas (a mirrored one has a positive size too).
  Rect rect() const {
    const Vec2 a = apply({0.0f, 0.0f});
    const Vec2 b = apply(size);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

}  // namespace eb
