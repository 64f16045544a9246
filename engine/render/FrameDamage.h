#pragma once
// Where a frame's picture differs from the last one's: the bounds of the items that appeared or
// went away (by DrawList::keys: a move or a recolouring is both) and of the items drawn in
// another order relative to the rest (those outside the longest run kept in order), merged into
// a few rectangles in target units. The first list compared, one after forget(), or one whose
// changes would cover most of the target is drawn whole. A backend redraws only the rectangles
// (every item touching one, in order, cut to them) or nothing when there are none.
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace eb {

class FrameDamage {
 public:
  // At most this many rectangles: beyond it the closest are merged.
  static constexpr std::size_t kMaxRects = 24;

  // Compares list with the list given last time (which it then keeps the fingerprints of).
  // targetArea: the target's size in its units squared, 0 when not known.
  void compare(const DrawList& list, float targetArea = 0.0f);
  // The next compare() draws whole (the target lost its pixels, or something outside the list
  // changed).
  void forget() { known_ = false; }

  bool whole() const { return whole_; }
  bool unchanged() const { return !whole_ && rects_.empty(); }
  const std::vector<DrawRect>& rects() const { return rects_; }
  // True when r meets a damaged rectangle (or the frame is drawn whole).
  bool touches(const DrawRect& r) const;

 private:
  struct Entry {
    std::uint64_t key = 0;
    DrawRect bounds;
  };
  void diff();
  void add(const DrawRect& r);
  void merge();

  bool known_ = false;
  bool whole_ = true;
  std::vector<DrawRect> rects_;
  std::vector<std::uint64_t> keys_;
  std::vector<Entry> last_;  // in drawing order
  std::vector<Entry> now_;
  std::vector<std::uint32_t> byKey_;  // last_'s positions sorted by key, then position
  std::vector<std::uint8_t> taken_;
  std::vector<std::int32_t> matched_;  // per item of now_: its position in last_, or -1
  std::vector<std::int32_t> tails_;
  std::vector<std::int32_t> previous_;
};

}  // namespace eb
