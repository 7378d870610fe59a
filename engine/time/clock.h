#pragma once

#include <cmath>
#include <cstdint>

namespace rs::engine {

// Time is counted in integer ticks so that a long run never drifts: a 60 Hz
// frame is 5 ticks and the 0.02 s physics step is 6.
inline constexpr int64_t kTicksPerSecond = 300;
inline constexpr int64_t kPhysicsStepTicks = 6;
inline constexpr float kPhysicsStepSeconds = 0.02f;

inline constexpr double ticksToSeconds(int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}
// The longest span of time a value from content, settings or a script may give (some 115
// days); they are checked against it at load, and with a message.
inline constexpr double kLongestSeconds = 1e7;
inline bool isTimeInRange(double seconds) {
  return std::isfinite(seconds) && std::fabs(seconds) <= kLongestSeconds;
}

// Saturates far beyond any time the game counts, so that no value, however it was computed,
// overflows a tick count or a deadline made from one; NaN counts as no time.
inline int64_t secondsToTicks(double seconds) {
  constexpr double kLimit = 1e15;  // ticks: some 100 000 years, far from int64_t's end
  const double ticks = seconds * static_cast<double>(kTicksPerSecond) + 0.5;
  if (!(ticks > -kLimit)) return std::isnan(ticks) ? 0 : static_cast<int64_t>(-kLimit);
  if (ticks > kLimit) return static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(ticks);
}

struct FrameClock {
  int64_t frame = 0;         // frames completed so far
  int64_t ticks = 0;         // game time since the program started
  int64_t frameTicks = 5;    // length of the current frame
  double realSeconds = 0.0;  // wall clock (equal to game time when headless)
  int64_t physicsAccumulator = 0;

  float deltaTime() const { return static_cast<float>(ticksToSeconds(frameTicks)); }
  float time() const { return static_cast<float>(ticksToSeconds(ticks)); }
};

}  // namespace rs::engine
