#include "render/tick_clock.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace rs::render {

int64_t TickClock::advance(int64_t nanos) {
  constexpr int64_t kNanosPerSecond = 1'000'000'000;
  // Clamped first so that the product below cannot overflow.
  const int64_t frame = std::clamp<int64_t>(nanos, 0, kNanosPerSecond);
  const int64_t total = remainder_ + frame * engine::kTicksPerSecond;
  if (total >= kMaxFrameTicks * kNanosPerSecond) {
    remainder_ = 0;
    return kMaxFrameTicks;
  }
  remainder_ = total % kNanosPerSecond;
  return total / kNanosPerSecond;
}

}  // namespace rs::render
