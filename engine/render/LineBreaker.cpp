/*
 * Wraps label text to a width and remembers the outcome per label and view. lines() answers from
 * the entry's stored variants when it can; otherwise it runs breakLines() with the measure's
 * fitCount(), then goes over the joined text to count its lines and find the widest. Each use
 * stamps the entry with the current frame number, which endFrame() advances.
 */
#include "engine/render/LineBreaker.h"

#include "engine/core/KeepUsed.h"

#include <algorithm>

namespace eb {
namespace {

// Skips UTF-8 continuation bytes, so a cut does not land inside a character and the count agrees
// with fitCount()'s code points.
std::size_t nextCharacter(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

std::string LineBreaker::breakLines(std::string_view text, float width, const FitCount& fitCount) {
  if (!(width > 0.0f) || !fitCount) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Without the floor of 1, count would never equal a fit of 0 and the rest would run on
    // unbroken to the next '\n' or the end.
    const int most = std::max(1, fitCount(text.substr(pos)));
    std::size_t i = pos;
    std::size_t afterSpace = std::string_view::npos;
    int count = 0;
    bool newline = false;
    while (i < text.size()) {
      const char c = text[i];
      const std::size_t next = nextCharacter(text, i);
      ++count;
      if (c == '\n') {
        out.append(text.substr(pos, i - pos));
        pos = next;
        if (pos < text.size()) out.push_back('\n');
        newline = true;
        break;
      }
      if (c == ' ' || c == '\t' || c == '\r') afterSpace = next;
      i = next;
      if (count == most) break;
    }
    if (newline) continue;
    if (i >= text.size()) {
      out.append(text.substr(pos));
      break;
    }
    // With room for 4 characters, "ab cd" stops after the c with afterSpace at 3, giving "ab " and
    // then "cd".
    const std::size_t cut = afterSpace != std::string_view::npos ? afterSpace : i;
    out.append(text.substr(pos, cut - pos));
    out.push_back('\n');
    pos = cut;
  }
  return out;
}

// The result is a reference into the entry: a later call for the same label and view may overwrite
// it, as variants are reused in turn.
const LineBreaker::Lines& LineBreaker::lines(const void* label, int view, std::string_view text, int size,
                                             bool bold, float width, TextMeasure& measure) {
  Entry& e = entries_[{label, view}];
  e.lastUsed = frame_;
  if (e.input != text) {
    e.input.assign(text);
    for (Variant& v : e.variants) v.known = false;
  }
  const bool oneLine = text.find('\n') == std::string_view::npos;
  for (Variant& v : e.variants) {
    if (!v.known || v.size != size || v.bold != bold) continue;
    if (v.width == width) return v.result;
    // One line that fits whole is the same line at any width it still fits in (or unwrapped).
    if (oneLine && v.result.count == 1 && measure.fitFollowsWidth() &&
        (!(width > 0.0f) || v.result.widest < width)) {
      v.width = width;
      return v.result;
    }
  }
  ++breaks_;
  Variant& v = e.variants[e.next];
  e.next = (e.next + 1) % e.variants.size();
  v.known = true;
  v.size = size;
  v.bold = bold;
  v.width = width;
  v.result.text = breakLines(
      text, width, [&](std::string_view rest) { return measure.fitCount(rest, size, bold, width); });
  v.result.count = 0;
  v.result.widest = 0.0f;
  const std::string_view all = v.result.text;
  // Empty lines are counted but not measured; an empty text is one line of width 0.
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find('\n', start);
    const std::string_view line = all.substr(start, end == std::string_view::npos ? all.npos : end - start);
    ++v.result.count;
    if (!line.empty()) v.result.widest = std::max(v.result.widest, measure.width(line, size, bold));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return v.result;
}

void LineBreaker::endFrame() {
  ++frame_;
  keepRecent(entries_, frame_, kGraceFrames);
}

}  // namespace eb
