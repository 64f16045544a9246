#pragma once
// A set of addresses in one flat table (open addressing, linear probing): adding and removing
// allocate nothing once the table has grown to the largest count it held. The world keeps every
// living object in one, and every start of the game makes and ends some two thousand of them.
// Only addresses are compared; nothing is ever read through them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eb {

template <class T>
class PointerSet {
 public:
  bool contains(const T* p) const {
    if (p == nullptr || table_.empty()) return false;
    for (std::size_t i = home(p);; i = (i + 1) & mask()) {
      if (table_[i] == p) return true;
      if (table_[i] == kEmpty) return false;
    }
  }

  // False when p was in already.
  bool insert(const T* p) {
    if (p == nullptr || contains(p)) return false;
    // Kept at most half full, counting the places of removed entries, so probes stay short.
    if (2 * (size_ + removed_ + 1) > table_.size()) rebuild(table_.size() < 16 ? 16 : 2 * (size_ + 1) * 2);
    std::size_t i = home(p);
    while (table_[i] != kEmpty && table_[i] != removedMark()) i = (i + 1) & mask();
    if (table_[i] == removedMark()) --removed_;
    table_[i] = p;
    ++size_;
    return true;
  }

  // False when p was not in.
  bool erase(const T* p) {
    if (p == nullptr || table_.empty()) return false;
    for (std::size_t i = home(p);; i = (i + 1) & mask()) {
      if (table_[i] == p) {
        table_[i] = removedMark();
        --size_;
        ++removed_;
        return true;
      }
      if (table_[i] == kEmpty) return false;
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr const T* kEmpty = nullptr;
  // An address no object has: the table's own storage is never an element.
  const T* removedMark() const { return reinterpret_cast<const T*>(table_.data()); }
  std::size_t mask() const { return table_.size() - 1; }
  std::size_t home(const T* p) const {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    v ^= v >> 17;
    v *= 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(v >> 20) & mask();
  }
  void rebuild(std::size_t wanted) {
    std::size_t capacity = 16;
    while (capacity < wanted) capacity *= 2;
    const std::vector<const T*> old = std::move(table_);
    const T* oldMark = old.empty() ? nullptr : reinterpret_cast<const T*>(old.data());
    table_.assign(capacity, kEmpty);
    size_ = 0;
    removed_ = 0;
    for (const T* p : old)
      if (p != kEmpty && p != oldMark) {
        std::size_t i = home(p);
        while (table_[i] != kEmpty) i = (i + 1) & mask();
        table_[i] = p;
        ++size_;
      }
  }

  std::vector<const T*> table_;
  std::size_t size_ = 0;
  std::size_t removed_ = 0;
};

}  // namespace eb
