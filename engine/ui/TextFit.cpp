/*
 * Picks the font size at which a label's lines fit its width and remembers the choice per label
 * and view. size() answers from the stored entry while its inputs match; otherwise it runs
 * choose() through a wrapper that counts measurements and reuses known widths. endFrame() must run
 * once a frame, because chosen() and the pruning judge age by the counter it advances.
 */
#include "engine/ui/TextFit.h"

#include "engine/core/KeepUsed.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eb {

int TextFit::choose(std::string_view text, int fontSize, int minFontSize, float width,
                    const Measure& measure) {
  const int hi = fontSize;
  const int lo = std::max(1, minFontSize);
  // Written as !(width > 0.0f) so that a NaN width also keeps fontSize.
  if (minFontSize <= 0 || lo >= hi || !(width > 0.0f) || text.empty() || !measure) return hi;
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const auto fits = [&](int size) {
    for (const std::string& line : lines)
      if (!line.empty() && !(measure(line, size) <= width)) return false;
    return true;
  };
  const auto widest = [&](int size) {
    float w = 0.0f;
    for (const std::string& line : lines)
      if (!line.empty()) w = std::max(w, measure(line, size));
    return w;
  };
  const float full = widest(hi);
  if (!std::isfinite(full)) return hi;
  if (full <= width) return hi;
  // Widths grow about in proportion to the size: start next to the answer, then step to it
  // (hinting rounds letters' advances, so a size or two either way may be the one).
  int s = std::clamp(static_cast<int>(std::floor(static_cast<float>(hi) * width / full)), lo, hi - 1);
  // With hi 40, width 100 and full 160 the estimate is 25. If 25 is too wide the search only goes
  // down, stopping at lo even when that does not fit; otherwise it climbs, at most to hi - 1,
  // since hi is known to be too wide.
  if (!fits(s)) {
    while (s > lo && !fits(--s)) {
    }
    return s;
  }
  while (s + 1 < hi && fits(s + 1)) ++s;
  return s;
}

int TextFit::size(const void* label, int view, std::string_view text, int fontSize, int minFontSize,
                  float width, bool bold, const Measure& measure) {
  Entry& e = entries_[{label, view}];
  e.lastUsed = frame_;
  // A new entry has chosen 0, so it cannot match by accident.
  if (e.chosen > 0 && e.text == text && e.fontSize == fontSize && e.minFontSize == minFontSize &&
      e.width == width && e.bold == bold)
    return e.chosen;
  if (e.text != text || e.bold != bold) e.widths.clear();
  const bool oneLine = text.find('\n') == std::string_view::npos;
  const Measure counted = [&](const std::string& line, int size) {
    // Stored widths are keyed by size alone, so with several lines one line's width would be
    // returned for another.
    if (oneLine)
      for (const auto& [s, w] : e.widths)
        if (s == size) return w;
    ++measures_;
    const float w = measure(line, size);
    if (oneLine) e.widths.emplace_back(size, w);
    return w;
  };
  e.text.assign(text);
  e.fontSize = fontSize;
  e.minFontSize = minFontSize;
  e.width = width;
  e.bold = bold;
  e.chosen = choose(text, fontSize, minFontSize, width, counted);
  return e.chosen;
}

int TextFit::chosen(const void* label, int view) const {
  const auto it = entries_.find({label, view});
  // An entry used in frame 7 is still reported in frame 8 and gives 0 from frame 9.
  return it != entries_.end() && it->second.lastUsed + 1 >= frame_ ? it->second.chosen : 0;
}

void TextFit::endFrame() {
  ++frame_;
  keepRecent(entries_, frame_, kGraceFrames);
}

}  // namespace eb
