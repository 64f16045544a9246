#pragma once
// The page's font measured by its canvas (in canvas units), as the draw list's TextMeasure.
#include "engine/render/TextMeasure.h"

namespace eb {

class WebTextMeasure final : public TextMeasure {
 public:
  float width(std::string_view line, int size, bool bold) override;
  int fitCount(std::string_view text, int size, bool bold, float width) override;
  float lineHeight(int size, bool bold) override;
};

}  // namespace eb
