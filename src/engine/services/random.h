#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable integer range with the upper bound excluded; equal or reversed bounds give lo.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    // Rejection sampling keeps the draw uniform and identical on every platform.
    std::uint64_t limit = (UINT64_MAX / span) * span;
    std::uint64_t v;
    do v = gen_();
    while (v >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
