#pragma once

#include <cstdint>

namespace rs::render {

// Turns measured frame lengths into engine ticks. The part of a tick that a
// frame leaves over is carried to the next one in exact integer arithmetic, so
// an hour of frames adds up to an hour of ticks.
class TickClock {
 public:
  // A stall (a dragged window, a breakpoint) counts as a third of a second.
  static constexpr int64_t kMaxFrameTicks = 100;

  // Ticks for a frame that lasted `nanos` of real time.
  int64_t advance(int64_t nanos);
  // Drops the carried remainder, after a pause.
  void reset() { remainder_ = 0; }

 private:
  int64_t remainder_ = 0;  // nanoseconds x ticks per second, below one tick
};

}  // namespace rs::render
