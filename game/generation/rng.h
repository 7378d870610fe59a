#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rs::game::generation {

// The generator's own random numbers: splitmix64 over a 64-bit state, and
// draws made from it with integer arithmetic only, so that a seed gives the
// same level with every compiler and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t next();
  // A whole number in [0, n), 0 < n <= 2^32.
  int64_t below(int64_t n);
  // One of lo, lo + step, ... below hi.
  int64_t range(int64_t lo, int64_t hi, int64_t step = 1);
  template <class T>
  const T& pick(const std::vector<T>& choices) {
    return choices[static_cast<size_t>(below(static_cast<int64_t>(choices.size())))];
  }

 private:
  uint64_t state_;
};

// A seed's bits spread over the whole word, for seeds that differ in a few low bits.
uint64_t mixSeed(uint64_t seed, uint64_t salt);

}  // namespace rs::game::generation
