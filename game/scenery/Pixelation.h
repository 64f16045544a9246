#pragma once
// Shows a camera's picture in the object's raw image through a texture sized from the image
// times `scale`: below 1 the picture turns coarse. The texture follows the image's size.
#include "engine/input/Camera.h"
#include "engine/scene/Component.h"

namespace eb {

class Pixelation : public Component {
  EB_COMPONENT(Pixelation)

 public:
  Camera* cam = nullptr;
  float scale = 1.0f;

  void fields(FieldSink& f) override { f("cam", cam)("scale", scale); }

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void layout();

  Vec2 laidOutSize_{};
};

}  // namespace eb
