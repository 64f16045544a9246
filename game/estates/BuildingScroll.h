#pragma once
// Keeps the building's scroll view where the player needs it: when a floor is added, the view
// glides up to the new top floor (the content grows a frame after the floors are rebuilt, so
// the glide follows the content until it stands at the top). Sits beside the ScrollView.
#include "engine/scene/Component.h"

#include <cstdint>

namespace eb {

class ScrollView;

class BuildingScroll : public Component {
  EB_COMPONENT(BuildingScroll)
 public:
  float glideSeconds = 0.5f;  // about how long the glide to the top takes

  void fields(FieldSink& f) override { f("glideSeconds", glideSeconds); }

  bool isGliding() const { return glide_ >= 0.0f; }

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  ScrollView* scroll_ = nullptr;
  std::int32_t floors_ = -1;  // floors built when last seen; -1 before they first are
  float glide_ = -1.0f;       // seconds into the glide; -1 when none runs
};

}  // namespace eb
