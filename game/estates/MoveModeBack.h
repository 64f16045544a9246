#pragma once
// The back key (Esc on a desktop) ends move mode, as the move toggle would. It takes the key
// only while move mode is on, and after the panel stack: a panel or dialog open above the
// building closes first. Put it after the PanelStack in the scene.
#include "engine/input/BackRequest.h"
#include "engine/scene/Component.h"

namespace eb {

class MoveModeBack : public Component, public IBackHandler {
  EB_COMPONENT(MoveModeBack)
 public:
  bool onBack() override;
};

}  // namespace eb
