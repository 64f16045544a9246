#pragma once
// What the back key closes (Esc on a desktop). The scene lists the close control of every panel
// or dialog that can be open, in the order they stack on screen, lowest first:
//   { "type": "PanelStack", "fields": { "closeControls": ["/Canvas/LowerMenu/Close#Button", ...] } }
// A panel counts as open while its close control is shown and clickable; the back key presses
// the control of the topmost open one (so closing does exactly what the player's tap would,
// a dialog's close pays what its tap pays), and nothing when none is open.
// A panel whose animator is still showing it (sliding in, popping up) takes the key too: the
// press waits until the animation is over, since a panel's close may refuse while it moves. A
// panel already on its way out is not open: the key goes to what lies below it.
#include "engine/input/BackRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

#include <vector>

namespace eb {

class PanelStack : public Component, public IBackHandler {
  EB_COMPONENT(PanelStack)
 public:
  std::vector<Button*> closeControls;

  void fields(FieldSink& f) override { f("closeControls", closeControls); }

  // The close control the back key would press now; nullptr when no panel is open.
  Button* topmostOpen() const;
  bool onBack() override;

 protected:
  void onUpdate() override;

 private:
  Handle<Button> waiting_;  // a press asked for while its panel was still opening
};

}  // namespace eb
