#pragma once
// Common part of the controls a player presses (Button, Toggle, Slider): an interactable flag
// and a colour block that tints the target graphic by state. A control that cannot be used is
// also greyed (its picture drawn without colour), so it never looks like one that can; a held
// press darkens it.
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace eb {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr const char* kTypeName = "Selectable";

  bool interactable = true;
  // The object whose Graphic is tinted; none: the control's own graphic for the controls that
  // have one by default (buttons), nothing for the others.
  GameObject* targetGraphic = nullptr;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
  // Opaque, so a label on the control keeps its background; dark enough for white text.
  Color disabledColor{0.72f, 0.72f, 0.72f, 1.0f};
  bool greyWhenDisabled = true;

  // The own flag and every canvas group above agree.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint for a control that is or is not usable; a control that tints by its own state (a
  // tab toggle) overrides it.
  virtual Color tintFor(bool usable) const;
  // The tinted graphic: the named target's, or the default one.
  Graphic* targetGraphicComponent() const;

  void onPointerDown(PointerEvent& e) override;
  void onPointerUp(PointerEvent& e) override;

 protected:
  void selectableFields(FieldSink& f) {
    f("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor)("greyWhenDisabled", greyWhenDisabled);
  }
  void applyTint();
  // The graphic tinted when no target is named.
  virtual Graphic* defaultTargetGraphic() const { return nullptr; }

  // The tint of every frame, unless the world is never drawn.
  void tintFrame();

  void onEnable() override { applyTint(); }
  void onDisable() override;
  // A world that is never drawn leaves the control out of the frame's late updates.
  void onLateUpdate() override;

 private:
  bool pressed_ = false;
};

}  // namespace eb
