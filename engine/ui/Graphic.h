#pragma once
// Base of everything the backend draws on the canvas (Text, Image, RawImage). A graphic with
// raycastTarget is what the pointer hits; its colour is multiplied by the tint of the
// selectable controlling it (Button, Toggle) and by the alpha of the canvas groups above it.
#include "engine/scene/Component.h"

namespace eb {

class Graphic : public Component {
 public:
  // Lets typed references to any graphic be written in data (the slot checks the real type).
  static constexpr const char* kTypeName = "Graphic";

  Color color{};
  bool raycastTarget = true;

  // Runtime only, set by selectables: multiplies color. Never saved or copied.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  // Runtime only, the mark fade of a toggle (0 hides the graphic).
  float crossFadeAlpha() const { return crossFadeAlpha_; }
  void setCrossFadeAlpha(float a) { crossFadeAlpha_ = a; }
  // Runtime only, set by selectables that cannot be used: drawn without colour (the colour
  // turned to its grey of equal lightness, and the picture too).
  bool greyed() const { return greyed_; }
  void setGreyed(bool g) { greyed_ = g; }

  // What the backend draws: color (its grey when greyed) * tint, alpha also times the fade
  // and the canvas groups.
  Color drawColor() const;
  // The same, with the canvas groups' alpha already known (a walk down the tree carries it).
  Color drawColorUnder(float groupAlpha) const;
  static float greyOf(Color c);
  // Whether the pointer can hit this graphic now: active, enabled, raycastTarget, and no canvas
  // group above it letting hits through.
  bool isRaycastable() const;

 protected:
  void graphicFields(FieldSink& f) { f("color", color)("raycastTarget", raycastTarget); }

 private:
  Color tint_{};
  float crossFadeAlpha_ = 1.0f;
  bool greyed_ = false;
};

}  // namespace eb
