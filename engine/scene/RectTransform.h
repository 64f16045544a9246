#pragma once
// Placement of a scene object inside its parent's rectangle, in canvas units
// (the canvas is 720 x 1280 unless a shell fits it to a taller screen, see World::canvasSize;
// y grows upwards, origin at the bottom left of the parent).
#include "engine/serial/Fields.h"

namespace eb {

// The canvas every root object is placed in, unless a shell sets another height.
inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float w = 0.0f;
  float h = 0.0f;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};         // pivot offset from the anchor reference point
  Vec2 sizeDelta{100.0f, 100.0f};  // size minus the size the anchors span
  Vec2 localScale{1.0f, 1.0f};

  // The size inside a parent of parentSize: the span of the anchors plus sizeDelta.
  Vec2 sizeIn(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }
  // The point of the parent's rectangle (bottom-left origin) that anchoredPosition is measured
  // from: the anchors' corners blended by the pivot.
  Vec2 anchorPointIn(Vec2 parentSize) const {
    return {(anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parentSize.x,
            (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parentSize.y};
  }

  void fields(FieldSink& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
        "sizeDelta", sizeDelta)("localScale", localScale);
  }
};

}  // namespace eb
