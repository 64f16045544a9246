#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace eb {

void FrameDamage::compare(const DrawList& list, float targetArea) {
  list.keys(keys_);
  now_.resize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) now_[i] = {keys_[i], list.items()[i].bounds};
  rects_.clear();
  whole_ = !known_;
  if (!whole_) {
    diff();
    merge();
    float area = 0.0f;
    for (const DrawRect& r : rects_) area += r.area();
    if (targetArea > 0.0f && area > 0.6f * targetArea) whole_ = true;
  }
  if (whole_) rects_.clear();
  known_ = true;
  last_.swap(now_);
}

void FrameDamage::diff() {
  // Each item is matched with an unmatched one of the last frame with its key, the first in
  // drawing order; what is left on either side appeared or went away.
  byKey_.resize(last_.size());
  for (std::size_t i = 0; i < last_.size(); ++i) byKey_[i] = static_cast<std::uint32_t>(i);
  std::sort(byKey_.begin(), byKey_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return last_[a].key != last_[b].key ? last_[a].key < last_[b].key : a < b;
  });
  taken_.assign(last_.size(), 0);
  matched_.assign(now_.size(), -1);
  for (std::size_t i = 0; i < now_.size(); ++i) {
    auto it = std::lower_bound(byKey_.begin(), byKey_.end(), now_[i].key,
                               [this](std::uint32_t a, std::uint64_t key) { return last_[a].key < key; });
    for (; it != byKey_.end() && last_[*it].key == now_[i].key; ++it) {
      if (taken_[*it] != 0) continue;
      taken_[*it] = 1;
      matched_[i] = static_cast<std::int32_t>(*it);
      break;
    }
    if (matched_[i] < 0) add(now_[i].bounds);
  }
  for (std::size_t j = 0; j < last_.size(); ++j)
    if (taken_[j] == 0) add(last_[j].bounds);
  // The matched items keep their order but for those outside the longest increasing run of
  // their old positions: those are drawn in another order among the rest.
  tails_.clear();
  previous_.assign(now_.size(), -1);
  for (std::size_t i = 0; i < now_.size(); ++i) {
    if (matched_[i] < 0) continue;
    auto it = std::lower_bound(
        tails_.begin(), tails_.end(), matched_[i],
        [this](std::int32_t t, std::int32_t v) { return matched_[static_cast<std::size_t>(t)] < v; });
    if (it != tails_.begin()) previous_[i] = *(it - 1);
    if (it == tails_.end())
      tails_.push_back(static_cast<std::int32_t>(i));
    else
      *it = static_cast<std::int32_t>(i);
  }
  std::vector<std::int32_t>& kept = tails_;  // reused: the run's items, marked
  std::int32_t at = kept.empty() ? -1 : kept.back();
  taken_.assign(now_.size(), 0);
  for (; at >= 0; at = previous_[static_cast<std::size_t>(at)]) taken_[static_cast<std::size_t>(at)] = 1;
  for (std::size_t i = 0; i < now_.size(); ++i)
    if (matched_[i] >= 0 && taken_[i] == 0) add(now_[i].bounds);
}

void FrameDamage::add(const DrawRect& r) {
  if (!r.empty()) rects_.push_back(r);
}

void FrameDamage::merge() {
  // Overlapping rectangles become one; then, while there are too many, the pair whose union
  // adds the least area.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t a = 0; a < rects_.size(); ++a) {
      for (std::size_t b = a + 1; b < rects_.size();) {
        if (rects_[a].overlaps(rects_[b])) {
          rects_[a] = rects_[a].join(rects_[b]);
          rects_[b] = rects_.back();
          rects_.pop_back();
          merged = true;
        } else {
          ++b;
        }
      }
    }
  }
  while (rects_.size() > kMaxRects) {
    std::size_t bestA = 0;
    std::size_t bestB = 1;
    float best = -1.0f;
    for (std::size_t a = 0; a < rects_.size(); ++a) {
      for (std::size_t b = a + 1; b < rects_.size(); ++b) {
        const float extra = rects_[a].join(rects_[b]).area() - rects_[a].area() - rects_[b].area();
        if (best < 0.0f || extra < best) {
          best = extra;
          bestA = a;
          bestB = b;
        }
      }
    }
    rects_[bestA] = rects_[bestA].join(rects_[bestB]);
    rects_[bestB] = rects_.back();
    rects_.pop_back();
  }
}

bool FrameDamage::touches(const DrawRect& r) const {
  if (whole_) return true;
  return std::any_of(rects_.begin(), rects_.end(), [&](const DrawRect& d) { return d.overlaps(r); });
}

}  // namespace eb
