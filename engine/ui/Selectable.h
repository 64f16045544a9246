#pragma once
// Common part of the controls a player presses (Button, Toggle, Slider): an interactable flag
// and a colour block that tints the target graphic by state.
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace eb {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "Selectable";

  bool interactable = true;
  GameObject* targetGraphic = nullptr;  // the object whose Graphic is tinted
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // The own flag and every canvas group above agree.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint for the current state, given to the target graphic every frame; a control that
  // tints by its own state (a tab toggle) overrides it.
  virtual Color currentTint() const;
  Graphic* targetGraphicComponent() const;

  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;

 protected:
  void selectableFields(FieldSink& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor);
  }
  void applyTint();

  void onEnable() override { applyTint(); }
  void onDisable() override;
  void onLateUpdate() override { applyTint(); }

 private:
  bool pressed_ = false;
};

}  // namespace eb
