#pragma once
// Seeds for components whose random draws a run wants repeatable (a balance run's --seed): handed
// out in the order the components ask for them, all from one base seed, so the same scene played
// with the same seed draws the same numbers. Absent in the game, where draws seed themselves.
#include <cstdint>
#include <random>

namespace eb {

class RandomSeeds {
 public:
  explicit RandomSeeds(std::uint32_t base) : engine_(base) {}
  std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace eb
