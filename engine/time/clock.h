#pragma once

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
inline int64_t secondsToTicks(double seconds) {
  return static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond) + 0.5);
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
