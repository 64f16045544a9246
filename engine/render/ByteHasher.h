#pragma once
// FNV-1a over the bytes it is given: the draw lists' fingerprints of a command, compared frame to
// frame to find what changed. Callers hash each field on its own, so padding is never read.
#include <cstddef>
#include <cstdint>

namespace eb {

struct ByteHasher {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

}  // namespace eb
