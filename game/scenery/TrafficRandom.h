#pragma once
// The random numbers of the ambient traffic: uniform draws from 0 to 1 (both included), reals
// in a closed range and indices below a count. Tests replace the source to steer routes.
#include <cstdint>
#include <functional>
#include <random>

namespace eb {

struct Services;

class TrafficRandom {
 public:
  using Source = std::function<float()>;

  TrafficRandom();

  float draw();
  float range(float from, float to);
  // 0 to n - 1; 0 when n is 0 or less (callers check for empty lists first).
  int index(int n);

  // Every later draw comes from source (values outside 0..1 are clamped); empty restores the
  // engine's own draws.
  void setSource(Source source) { source_ = std::move(source); }
  void seed(std::uint32_t value) { engine_.seed(value); }
  // Takes the next seed of the world's seed source, when it has one (a repeatable run).
  void seedFrom(const Services& services);

 private:
  std::mt19937 engine_;
  Source source_;
};

}  // namespace eb
