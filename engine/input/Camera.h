#pragma once
// Maps screen pixels (origin at the bottom left) to world units, which are canvas units.
// The camera shows 2 * orthographicSize units of height around `center`; the width follows the
// screen's shape. The backend sets the screen size; with the default camera on a 720 x 1280
// screen one pixel is one canvas unit.
#include "engine/scene/Component.h"

namespace eb {

class Camera final : public Component {
  EB_COMPONENT(Camera)

 public:
  Vec2 center{360.0f, 640.0f};
  float orthographicSize = 640.0f;

  void fields(FieldSink& f) override { f("center", center)("orthographicSize", orthographicSize); }

  // Runtime: the pixel size of what the camera draws into.
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }

  Vec2 screenToWorld(Vec2 pixel) const;
  Vec2 worldToScreen(Vec2 world) const;
  // World units per pixel (0 for an empty screen).
  float unitsPerPixel() const;

  // The first active, enabled camera of the world in scene order; nullptr when there is none.
  // Final, so that a world without a camera answers without walking its tree (traffic asks
  // every few seconds whether a spot is on screen).
  static Camera* main(const World& world);

 private:
  Vec2 screen_{720.0f, 1280.0f};
};

}  // namespace eb
