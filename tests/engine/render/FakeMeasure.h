#pragma once
// A font for draw-list tests: every character (code point) `advance` units wide at any size,
// lines `lineHeight` apart; counts what it was asked.
#include "engine/render/TextMeasure.h"

#include <cstddef>

namespace eb::test {

class FakeMeasure final : public TextMeasure {
 public:
  float advance = 10.0f;
  float lineHeightUnits = 20.0f;
  int calls = 0;
  bool fitFollows = false;  // what fitFollowsWidth() answers (true for this measure's own fit)

  static int characters(std::string_view s) {
    int n = 0;
    for (char c : s)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
  }
  float width(std::string_view line, int, bool) override {
    ++calls;
    return advance * static_cast<float>(characters(line));
  }
  int fitCount(std::string_view text, int, bool, float width) override {
    ++calls;
    int n = 0;
    while (n < characters(text) && advance * static_cast<float>(n + 1) < width) ++n;
    return n;
  }
  float lineHeight(int, bool) override { return lineHeightUnits; }
  bool fitFollowsWidth() const override { return fitFollows; }
};

}  // namespace eb::test
