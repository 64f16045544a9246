#pragma once
// The colours a shell paints around the canvas where the screen's shape leaves room (the bars
// beside a landscape canvas, the bands under a phone's notch and home bar), so the scene seems
// to go on instead of stopping at black: `top` above the canvas and beside it down to
// `horizon` (canvas units from the canvas's bottom), `bottom` beneath. One per scene; a shell
// without one paints black.
//   { "type": "CanvasBackdrop", "fields": { "top": "#5ca8f0", "bottom": "#28469c", "horizon": 176 } }
#include "engine/scene/Component.h"

namespace eb {

class World;

class CanvasBackdrop final : public Component {
  EB_COMPONENT(CanvasBackdrop)
 public:
  Color top{0.0f, 0.0f, 0.0f, 1.0f};
  Color bottom{0.0f, 0.0f, 0.0f, 1.0f};
  float horizon = 0.0f;

  void fields(FieldSink& f) override { f("top", top)("bottom", bottom)("horizon", horizon); }

  // The world's backdrop: the first one in scene order, active or not; nullptr when none.
  static const CanvasBackdrop* of(const World& world);
};

}  // namespace eb
