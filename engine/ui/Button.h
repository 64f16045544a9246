#pragma once
// A pressable control. onClick runs its handlers on a click while the button is interactable.
// Handlers are runtime state: a copy made from a template starts with none. Without a named
// target graphic the button tints the graphic on its own object (its picture).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eb {

class Button : public Selectable, public IPointerClickHandler {
  EB_COMPONENT(Button)

 public:
  UiEvent<> onClick;

  void fields(FieldSink& f) override { selectableFields(f); }

  // Runs onClick when interactable; what a tap on the button does.
  void press();
  void onPointerClick(PointerEvent& e) override;

 protected:
  Graphic* defaultTargetGraphic() const override;
};

}  // namespace eb
