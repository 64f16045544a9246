#pragma once
// Stacks the active children top to bottom (bottom to top when reversed), once a frame in the
// late update. Children are anchored at the top left of this object; their heights are their
// own (or their fitted heights), their widths their own unless childControlWidth.
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace eb {

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  void fields(FieldSink& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }
};

class VerticalLayoutGroup final : public Component {
  EB_COMPONENT(VerticalLayoutGroup)

 public:
  RectOffset padding;
  float spacing = 0.0f;
  std::string childAlignment = "UpperLeft";  // one of the nine TextAnchor names
  bool childControlWidth = false;            // true: children take the full inner width
  bool reverseArrangement = false;           // true: the first child at the bottom

  void fields(FieldSink& f) override {
    f("padding", padding)("spacing", spacing)("childAlignment", childAlignment)(
        "childControlWidth", childControlWidth)("reverseArrangement", reverseArrangement);
  }

  // Padding plus the children's layout heights plus spacing between them.
  float preferredHeight() const;
  // Places the children now (the late update does the same).
  void layout();

 protected:
  void onCreate() override;
  void onLateUpdate() override { layout(); }
};

}  // namespace eb
