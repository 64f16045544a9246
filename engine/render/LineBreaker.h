#pragma once
// The lines a label is drawn in, decided once for every backend with the backend's measure.
//
// breakLines(): a line ends at a '\n' (dropped), or after as many characters as fit in width
// (TextMeasure::fitCount, at least one); a line that ends because it is full is cut after the
// last space or tab among its characters (which stay at its end), or else inside the word. The
// result joins the lines with '\n'; a final '\n' adds no empty line. A width not above 0 keeps
// the text as it is (its lines are its '\n's).
//
// lines(): breakLines() with the widest line's width and the number of lines, remembered per
// label (and view) until its text, size, boldness or width changes; a few sizes are remembered
// (a breathing button's label goes through some), and with a measure whose fit follows its
// width, a label on one line that still fits keeps its line at another width.
#include "engine/render/TextMeasure.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace eb {

class LineBreaker {
 public:
  using FitCount = std::function<int(std::string_view rest)>;
  static std::string breakLines(std::string_view text, float width, const FitCount& fitCount);

  struct Lines {
    std::string text;  // joined by '\n'
    int count = 0;
    float widest = 0.0f;
  };
  const Lines& lines(const void* label, int view, std::string_view text, int size, bool bold, float width,
                     TextMeasure& measure);
  // Forgets the labels not asked for in the last kGraceFrames frames (once a frame).
  void endFrame();
  static constexpr std::uint64_t kGraceFrames = 120;

  // Texts broken or measured since the start (for checking the memory).
  std::uint64_t breakCount() const { return breaks_; }

 private:
  struct Variant {
    bool known = false;
    int size = 0;
    bool bold = false;
    float width = 0.0f;
    Lines result;
  };
  struct Entry {
    std::string input;
    std::array<Variant, 4> variants;
    std::size_t next = 0;  // the variant written next when none matches
    std::uint64_t lastUsed = 0;
  };
  std::map<std::pair<const void*, int>, Entry> entries_;
  std::uint64_t breaks_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace eb
