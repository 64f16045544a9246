/*
 * Draws numbers from a Mersenne Twister engine or an injected source; range and index each scale a
 * single draw.
 */
#include "game/scenery/TrafficRandom.h"

#include "engine/platform/RandomSeeds.h"
#include "engine/platform/Services.h"

#include <algorithm>

namespace eb {

TrafficRandom::TrafficRandom() : engine_(std::random_device{}()) {}

void TrafficRandom::seedFrom(const Services& services) {
  // Without a seed source the engine keeps its random_device seed.
  if (services.randomSeeds != nullptr) engine_.seed(services.randomSeeds->next());
}

float TrafficRandom::draw() {
  float d = 0.0f;
  if (source_) {
    d = source_();
  } else {
    // Dividing by the largest value includes 1, as the draws are meant to.
    d = static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
  }
  if (!(d >= 0.0f)) return 0.0f;  // NaN too
  return std::min(d, 1.0f);
}

float TrafficRandom::range(float from, float to) {
  return from + (to - from) * draw();
}

int TrafficRandom::index(int n) {
  if (n <= 0) return 0;
  // A draw of exactly 1 would land on n: with n = 4 it gives 4, which is capped to 3.
  return std::min(n - 1, static_cast<int>(draw() * static_cast<float>(n)));
}

}  // namespace eb
