#pragma once
// An on/off control. onValueChanged runs only when the state really changes; the mark graphic
// is shown (fade alpha 1) exactly while the toggle is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eb {

class Toggle : public Selectable, public IPointerClickHandler {
  EB_COMPONENT(Toggle)

 public:
  GameObject* graphic = nullptr;  // the mark
  UiEvent<bool> onValueChanged;

  void fields(FieldSink& f) override {
    f("isOn", isOn_)("graphic", graphic);
    selectableFields(f);
  }

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the state changes; setting the same state notifies nothing.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  void onPointerClick(PointerEvent& e) override;

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void applyMark();
  bool isOn_ = true;
};

}  // namespace eb
