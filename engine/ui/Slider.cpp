/*
 * Holds a value and turns it into the anchors of the fill rectangle. Fields load straight into
 * value_, so value() clamps on every read, while the setters store the clamped result. Enabling
 * and each late update rewrite the fill, so a changed range shows without a setter call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eb {

float Slider::clampValue(float v) const {
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, as comparisons with it are false.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) {
    float wlo = std::ceil(lo);
    float whi = std::floor(hi);
    // In 0.5 to 3.5 the whole bounds are 1 and 3, so 3.5 rounds to 4 and comes back to 3. In 0.2
    // to 0.8 they cross (1 and 0), and v stays fractional.
    if (wlo <= whi) v = std::clamp(std::round(v), wlo, whi);
  }
  return v;
}

void Slider::setValue(float v) {
  float before = value();
  value_ = clampValue(v);
  applyFill();
  // Runs last, so listeners already see the new value and fill.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  applyFill();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Reversed ranges work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  float t = (value() - minValue) / (maxValue - minValue);
  return std::clamp(t, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) t = 0.0f;
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

SliderDirection Slider::directionKind() const {
  if (direction == "RightToLeft") return SliderDirection::RightToLeft;
  if (direction == "BottomToTop") return SliderDirection::BottomToTop;
  if (direction == "TopToBottom") return SliderDirection::TopToBottom;
  return SliderDirection::LeftToRight;
}

void Slider::applyFill() {
  if (fillRect == nullptr) return;
  RectTransform& r = fillRect->rect();
  float t = normalizedValue();
  switch (directionKind()) {
    case SliderDirection::LeftToRight:
      r.anchorMin.x = 0.0f;
      r.anchorMax.x = t;
      break;
    case SliderDirection::RightToLeft:
      r.anchorMin.x = 1.0f - t;
      r.anchorMax.x = 1.0f;
      break;
    case SliderDirection::BottomToTop:
      r.anchorMin.y = 0.0f;
      r.anchorMax.y = t;
      break;
    case SliderDirection::TopToBottom:
      r.anchorMin.y = 1.0f - t;
      r.anchorMax.y = 1.0f;
      break;
  }
}

void Slider::onCreate() {
  if (direction != "LeftToRight" && direction != "RightToLeft" && direction != "BottomToTop" &&
      direction != "TopToBottom")
    debugWarning("Slider \"" + gameObject().path() + "\": unknown direction \"" + direction + "\"");
}

void Slider::onEnable() {
  Selectable::onEnable();
  applyFill();
}

void Slider::onLateUpdate() {
  tintFrame();
  applyFill();
}

}  // namespace eb
