#pragma once
// Placement of a scene object inside its parent's rectangle, in canvas units
// (the canvas is 720 x 1280, y grows upwards, origin at the bottom left of the parent).
#include "engine/serial/Fields.h"

namespace eb {

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float w = 0.0f;
  float h = 0.0f;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot offset from the anchor reference point
  Vec2 sizeDelta{100.0f, 100.0f};  // size minus the size the anchors span
  Vec2 localScale{1.0f, 1.0f};

  void fields(FieldSink& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)
     ("anchoredPosition", anchoredPosition)("sizeDelta", sizeDelta)("localScale", localScale);
  }
};

}  // namespace eb
