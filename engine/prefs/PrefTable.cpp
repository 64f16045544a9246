/*
 * Adds keys to the table and keeps its bucket index sparse enough that probing always meets an
 * empty bucket.
 */
#include "engine/prefs/PrefTable.h"

#include <utility>

namespace eb {

PrefTable::Slot& PrefTable::add(std::string_view key) {
  // With 64 buckets, the 33rd key gives 66 > 64 and doubles them first.
  if ((slots_.size() + 1) * 2 > buckets_.size()) grow();
  Slot& slot = slots_.emplace_back();
  slot.key.assign(key);
  place(hash(key), &slot);
  return slot;
}

void PrefTable::place(std::uint64_t h, Slot* slot) {
  const std::size_t mask = buckets_.size() - 1;
  std::size_t i = h & mask;
  while (buckets_[i].slot != nullptr) i = (i + 1) & mask;
  buckets_[i] = Bucket{h, slot};
}

void PrefTable::grow() {
  std::vector<Bucket> old =
      std::exchange(buckets_, std::vector<Bucket>(buckets_.empty() ? 64 : buckets_.size() * 2));
  for (const Bucket& b : old)
    if (b.slot != nullptr) place(b.hash, b.slot);
}

}  // namespace eb
