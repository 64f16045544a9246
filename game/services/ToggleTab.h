#pragma once
// A tab toggle: the object of its mark graphic is shown only while it is on, and its target
// graphic takes the normal colour when on, the disabled colour when off. The optional icon (the
// row's picture of what the tab switches) takes iconOnColor when on and the faded iconOffColor
// when off, so an off setting reads as off at a glance. A tab switched while hidden (a closed
// settings panel) shows its state again when it reappears.
#include "engine/serial/Fields.h"
#include "engine/ui/Toggle.h"

namespace eb {

class ToggleTab : public Toggle {
  EB_COMPONENT(ToggleTab)

 public:
  GameObject* icon = nullptr;
  Color iconOnColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color iconOffColor{1.0f, 1.0f, 1.0f, 0.35f};

  void fields(FieldSink& f) override {
    Toggle::fields(f);
    f("icon", icon)("iconOnColor", iconOnColor)("iconOffColor", iconOffColor);
  }

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  void OnStateChanged(bool isOn);
};

}  // namespace eb
