#pragma once
// The page's font measured by its canvas (in canvas units), as the draw list's TextMeasure.
// The font's line height per size is asked of the page once: it is asked for every label of
// every frame, and the page's font (a system one, no web font loading later) keeps it.
#include "engine/render/TextMeasure.h"

#include <unordered_map>

namespace eb {

class WebTextMeasure final : public TextMeasure {
 public:
  float width(std::string_view line, int size, bool bold) override;
  int fitCount(std::string_view text, int size, bool bold, float width) override;
  float lineHeight(int size, bool bold) override;
  // Both measure the same text with the same canvas call.
  bool fitFollowsWidth() const override { return true; }

 private:
  std::unordered_map<int, float> lineHeights_;  // by size * 2 + bold
};

}  // namespace eb
