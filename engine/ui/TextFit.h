#pragma once
// The size a label that shrinks to fit is drawn at (Text::minFontSize), and each label's last
// choice kept until its text, sizes, width or boldness change. Sizes are whole units of the
// caller's measure (output pixels on the desktop, canvas units in the page); both drawing
// backends use it, each measuring with its own font.
//
// choose(): fontSize when the text's widest line ('\n' breaks lines) fits width; otherwise the
// largest size from fontSize - 1 down to minFontSize at which it fits; minFontSize when none
// does (the text then overflows, as any single-line label). A minFontSize of 0, or not below
// fontSize, a width that is not above 0 (a label without width overflows by design) or an
// empty text keep fontSize.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eb {

class TextFit {
 public:
  // The width of one line of text (no '\n') at this size.
  using Measure = std::function<float(const std::string& line, int size)>;

  static int choose(std::string_view text, int fontSize, int minFontSize, float width,
                    const Measure& measure);

  // choose(), remembered per label (and per view when one label is drawn into several targets):
  // measuring again only when something it depends on changed; a one-line text's widths are
  // kept while its text and boldness stay.
  int size(const void* label, int view, std::string_view text, int fontSize, int minFontSize, float width,
           bool bold, const Measure& measure);
  // The size last chosen for a label; 0 when it was not fitted in this frame or the last.
  int chosen(const void* label, int view = 0) const;
  // Forgets the labels not fitted in the last kGraceFrames frames (once a frame), so destroyed
  // labels leave nothing and hidden ones shown again soon are not measured again.
  void endFrame();
  static constexpr std::uint64_t kGraceFrames = 120;

  // Lines measured since the start (for checking the memory).
  std::uint64_t measureCount() const { return measures_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    int fontSize = 0;
    int minFontSize = 0;
    float width = 0.0f;
    bool bold = false;
    int chosen = 0;
    std::uint64_t lastUsed = 0;
    // A one-line text's widths by size, while text and boldness stay (a breathing label's width
    // changes every frame, its text's widths do not).
    std::vector<std::pair<int, float>> widths;
  };
  std::map<std::pair<const void*, int>, Entry> entries_;
  std::uint64_t measures_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace eb
