#pragma once
// A bar showing value within [minValue, maxValue]. The fill rectangle's anchors follow the
// value, so the fill covers normalizedValue of the bar along its direction.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace eb {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  EB_COMPONENT(Slider)

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  GameObject* fillRect = nullptr;
  std::string direction = "LeftToRight";  // or RightToLeft, BottomToTop, TopToBottom
  UiEvent<float> onValueChanged;

  void fields(FieldSink& f) override {
    f("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", value_)(
        "fillRect", fillRect)("direction", direction);
    selectableFields(f);
  }

  // Always within the range (and whole when wholeNumbers), whatever data or callers gave.
  float value() const { return clampValue(value_); }
  // The value setValue(v) would keep.
  float clampValue(float v) const;
  void setValue(float v);  // clamps; notifies when the value changes
  void setValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue; 0 when the range is empty.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  SliderDirection directionKind() const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void applyFill();
  float value_ = 0.0f;
};

}  // namespace eb
