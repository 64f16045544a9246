#pragma once
// A picture (or a plain rectangle of colour when the sprite is empty). A "Filled" image shows
// only fillAmount of itself: horizontally from the left (fillOrigin 0) or right (1),
// vertically from the bottom (0) or top (1), or radially clockwise from the top.
#include "engine/ui/Graphic.h"

#include <string>

namespace eb {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  EB_COMPONENT(Image)

 public:
  Sprite sprite;
  std::string type = "Simple";            // "Simple", "Sliced" or "Filled"
  std::string fillMethod = "Horizontal";  // "Horizontal", "Vertical" or "Radial360"
  std::int32_t fillOrigin = 0;
  bool preserveAspect = false;

  void fields(FieldSink& f) override {
    f("sprite", sprite)("type", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin)(
        "fillAmount", fillAmount_)("preserveAspect", preserveAspect);
    graphicFields(f);
  }

  float fillAmount() const;          // always within 0..1, even when data held more
  void setFillAmount(float amount);  // clamped to 0..1; NaN counts as 0

  ImageType imageType() const;        // unknown names: Simple
  FillMethod fillMethodKind() const;  // unknown names: Horizontal

 protected:
  void onCreate() override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace eb
