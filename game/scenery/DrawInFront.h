#pragma once
// Brings a lane of the scenery in front of what lies between (the pedestrians in front of the
// building's base): at its first frame the object at `path` becomes a child of this one,
// keeping its place on screen. Pictures drawn later cover earlier ones; the lane's pictures
// take no taps, so the estates behind still get theirs.
#include "engine/scene/Component.h"

#include <string>

namespace eb {

class DrawInFront : public Component {
  EB_COMPONENT(DrawInFront)
 public:
  std::string path;

  void fields(FieldSink& f) override { f("path", path); }

 protected:
  void onStart() override;
};

}  // namespace eb
