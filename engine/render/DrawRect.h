#pragma once
// A rectangle in target units, y downwards: what the draw list places, clips and compares.
#include <algorithm>

namespace eb {

struct DrawRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

  bool empty() const { return !(w > 0.0f && h > 0.0f); }
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool overlaps(const DrawRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // The part inside o; empty when they do not meet.
  DrawRect cut(const DrawRect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(right(), o.right());
    const float y1 = std::min(bottom(), o.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  DrawRect join(const DrawRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const float x0 = std::min(x, o.x);
    const float y0 = std::min(y, o.y);
    return {x0, y0, std::max(right(), o.right()) - x0, std::max(bottom(), o.bottom()) - y0};
  }
  DrawRect grown(float by) const { return {x - by, y - by, w + 2.0f * by, h + 2.0f * by}; }
  float area() const { return empty() ? 0.0f : w * h; }
};

}  // namespace eb
