#pragma once
// The values of a preference store by key, for a game that rewrites the same few keys many
// times a frame: a write to the key last written of its length is one comparison, any other
// lookup one short hash of the key (a word at a time) and mostly one comparison, and nothing is
// allocated once a key exists. Slots never move and are never removed, so
// a pointer to one stays valid for the table's life, also across a move of the table.
#include "engine/prefs/PrefValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eb {

class PrefTable {
 public:
  struct Slot {
    std::string key;
    PrefValue value;
    bool uncommitted = false;  // for the store's list of keys to commit
  };

  PrefTable() = default;
  PrefTable(PrefTable&& other) noexcept { *this = std::move(other); }
  PrefTable& operator=(PrefTable&& other) noexcept {
    slots_ = std::move(other.slots_);
    buckets_ = std::move(other.buckets_);
    recent_ = std::exchange(other.recent_, {});
    return *this;
  }
  PrefTable(const PrefTable&) = delete;
  PrefTable& operator=(const PrefTable&) = delete;

  // nullptr when key is absent.
  Slot* find(std::string_view key) { return const_cast<Slot*>(std::as_const(*this).find(key)); }
  const Slot* find(std::string_view key) const {
    if (buckets_.empty()) return nullptr;
    const std::uint64_t h = hash(key);
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Bucket& b = buckets_[i];
      if (b.slot == nullptr) return nullptr;
      if (b.hash == h && sameKey(b.slot->key, key)) return b.slot;
    }
  }
  // The slot of key, added with a default value (an empty text) when absent. The slot last
  // obtained for a key of the same length is tried first: the game's frames write a handful of
  // keys over and over.
  Slot& obtain(std::string_view key) {
    Slot*& recent = recent_[key.size() % kRecent];
    if (recent != nullptr && sameKey(recent->key, key)) return *recent;
    Slot* found = find(key);
    recent = found != nullptr ? found : &add(key);
    return *recent;
  }

  std::size_t size() const { return slots_.size(); }
  // In the order the keys were added.
  const std::deque<Slot>& slots() const { return slots_; }

 private:
  // A word at a time: the keys are short and known, so speed matters more than spread.
  static std::uint64_t hash(std::string_view key) {
    const char* p = key.data();
    const std::size_t n = key.size();
    std::uint64_t h = mix(0x9e3779b97f4a7c15ULL, n);
    std::uint64_t word = 0;
    if (n < 8) {
      for (std::size_t i = 0; i < n; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
      return mix(h, word);
    }
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::memcpy(&word, p + i, 8);
      h = mix(h, word);
    }
    if (i < n) {
      // The last eight bytes, overlapping the word before; the length, mixed in first, keeps
      // keys of different lengths apart.
      std::memcpy(&word, p + n - 8, 8);
      h = mix(h, word);
    }
    return h ^ (h >> 29);
  }
  struct Bucket {
    std::uint64_t hash = 0;
    Slot* slot = nullptr;  // nullptr: empty
  };
  static std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
  }
  // Equal texts; keys of up to sixteen bytes (most of them) in two overlapping words each way.
  static bool sameKey(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8 || n > 16) return a == b;
    std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  Slot& add(std::string_view key);
  void place(std::uint64_t h, Slot* slot);
  void grow();

  static constexpr std::size_t kRecent = 32;

  std::deque<Slot> slots_;               // a deque keeps its elements where they are as it grows
  std::vector<Bucket> buckets_;          // open addressing, a power of two, at most half full
  std::array<Slot*, kRecent> recent_{};  // by key length; a hint, always checked
};

}  // namespace eb
