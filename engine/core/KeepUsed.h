#pragma once
// The per-frame caches (fitted sizes, broken lines, label textures) keep an entry only while it
// is asked for: at a frame's end each drops the entries no one used and clears the mark of the
// rest. `drop` sees an entry before it goes (a texture to free); the value needs a bool `used`.
// keepRecent() gives a few frames' grace instead: a label hidden between two showings (an earning
// label between payouts) keeps its entry; the value needs the std::uint64_t `lastUsed` frame.
#include <cstdint>
#include <iterator>
#include <utility>

namespace eb {

template <typename Map, typename Drop>
void keepUsed(Map& entries, Drop&& drop) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (!it->second.used) {
      drop(it->second);
      it = entries.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

template <typename Map>
void keepUsed(Map& entries) {
  keepUsed(entries, [](auto&) {});
}

template <typename Map>
void keepRecent(Map& entries, std::uint64_t frame, std::uint64_t graceFrames) {
  for (auto it = entries.begin(); it != entries.end();)
    it = frame - it->second.lastUsed > graceFrames ? entries.erase(it) : std::next(it);
}

}  // namespace eb
