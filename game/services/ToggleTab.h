#pragma once
// A tab toggle: the object of its mark graphic is shown only while it is on, and its target
// graphic takes the normal colour when on, the disabled colour when off. A tab switched while
// hidden (a closed settings panel) shows its state again when it reappears.
#include "engine/ui/Toggle.h"

namespace eb {

class ToggleTab : public Toggle {
  EB_COMPONENT(ToggleTab)

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  void OnStateChanged(bool isOn);
};

}  // namespace eb
