#include "game/generation/rng.h"

namespace rs::game::generation {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

int64_t Rng::below(int64_t n) {
  // The high half of a 32 x 32 bit product: no modulo bias worth the name
  // for the small counts a level draws from, and no rejection loop.
  return static_cast<int64_t>(((next() >> 32) * static_cast<uint64_t>(n)) >> 32);
}

int64_t Rng::range(int64_t lo, int64_t hi, int64_t step) {
  return lo + step * below((hi - lo + step - 1) / step);
}

uint64_t mixSeed(uint64_t seed, uint64_t salt) {
  Rng r(seed ^ (salt * 0xd1b54a32d192ed03ull));
  return r.next();
}

}  // namespace rs::game::generation
