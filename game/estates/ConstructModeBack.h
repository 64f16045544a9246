#pragma once
// The back key (Esc on a desktop) leaves construct mode, as the hint's cancel control does: the
// bought estate keeps waiting for its slot. It takes the key only while construct mode is on, and
// after the panel stack. Put it after the PanelStack in the scene.
#include "engine/input/BackRequest.h"
#include "engine/scene/Component.h"

namespace eb {

class ConstructModeBack : public Component, public IBackHandler {
  EB_COMPONENT(ConstructModeBack)
 public:
  bool onBack() override;
};

}  // namespace eb
