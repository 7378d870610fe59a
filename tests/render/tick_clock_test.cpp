// Real frame lengths to engine ticks: no drift over long runs, stalls capped.
#include <gtest/gtest.h>

#include <cstdint>

#include "render/tick_clock.h"

namespace rs::render {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

// Frames of a steady rate as a real clock reports them: whole nanoseconds
// that add up exactly to the time that passed.
int64_t ticksFor(int64_t rate, int64_t seconds) {
  TickClock clock;
  int64_t ticks = 0;
  int64_t before = 0;
  for (int64_t i = 1; i <= rate * seconds; ++i) {
    const int64_t now = i * kSecond / rate;
    ticks += clock.advance(now - before);
    before = now;
  }
  return ticks;
}

TEST(RenderTickClock, AnHourOfFramesIsAnHourOfTicks) {
  for (int64_t rate : {30, 60, 75, 144, 240}) {
    EXPECT_EQ(ticksFor(rate, 3600), 300 * 3600) << rate << " frames a second";
  }
}

TEST(RenderTickClock, FramesShorterThanATickCarryOver) {
  TickClock clock;
  // 1 ms frames: three of them and a bit make one tick of 3.33 ms.
  int64_t ticks = 0;
  for (int i = 0; i < 3; ++i) ticks += clock.advance(kSecond / 1000);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(clock.advance(kSecond / 1000), 1);
}

TEST(RenderTickClock, AStallCountsAsAThirdOfASecond) {
  TickClock clock;
  EXPECT_EQ(clock.advance(5 * kSecond), 100);
  EXPECT_EQ(clock.advance(kSecond / 10), 30) << "nothing of the stall carried over";
  EXPECT_EQ(clock.advance(-kSecond), 0) << "a clock that went back";
}

}  // namespace
}  // namespace rs::render
