/*
 * Text goes to the page as a pointer and a byte length, so a view needs no terminating zero; only
 * line heights are cached.
 */
#include "backends/web/WebTextMeasure.h"

#include "backends/web/WebBridge.h"

namespace eb {

float WebTextMeasure::width(std::string_view line, int size, bool bold) {
  return eb_web_text_width(line.data(), static_cast<int>(line.size()), static_cast<float>(size),
                           bold ? 1 : 0);
}

int WebTextMeasure::fitCount(std::string_view text, int size, bool bold, float width) {
  return eb_web_text_fit(text.data(), static_cast<int>(text.size()), static_cast<float>(size), bold ? 1 : 0,
                         width);
}

float WebTextMeasure::lineHeight(int size, bool bold) {
  // Bold takes the lowest bit, keeping the weights apart: size 24 gives 48 plain and 49 bold.
  const int key = size * 2 + (bold ? 1 : 0);
  auto it = lineHeights_.find(key);
  if (it == lineHeights_.end())
    it = lineHeights_.emplace(key, eb_web_text_line_height(static_cast<float>(size), bold ? 1 : 0)).first;
  return it->second;
}

}  // namespace eb
