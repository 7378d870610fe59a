// Pictures at the display's rate, frames at the game's: a draw is never
// sooner than the display can show it, and never a frame's picture late.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "render/draw_pacer.h"

namespace rs::render {
namespace {

constexpr int64_t kSecond = 1'000'000'000;

struct Pace {
  int32_t display;  // Hz, 0: not known
  int32_t game;     // frames a second, each with a new picture
  int64_t draws;    // in ten seconds
};

void PrintTo(const Pace& p, std::ostream* out) {
  *out << p.display << " Hz display, " << p.game << " frames a second";
}

class DrawPacing : public ::testing::TestWithParam<Pace> {};

// The window's loop: a frame at each of the game's deadlines, its picture
// drawn at once when the pacer allows, otherwise at the pacer's time if that
// comes before the next frame (a later frame's picture replaces it).
TEST_P(DrawPacing, DrawsEachNewPictureAtMostOnceADisplayRefresh) {
  const Pace p = GetParam();
  DrawPacer pacer;
  pacer.setRefreshRate(p.display);
  int64_t draws = 0;
  int64_t lastDraw = -kSecond;
  int64_t shortest = kSecond;
  const int64_t frames = 10 * p.game;
  for (int64_t f = 0; f < frames; ++f) {
    // A little jitter, as a sleeping loop wakes.
    const int64_t now = f * kSecond / p.game + (f % 3) * 300'000;
    const int64_t next = (f + 1) * kSecond / p.game;
    int64_t at = -1;
    if (pacer.mayDraw(now)) {
      at = now;
    } else if (pacer.due() < next) {
      at = pacer.due();
    }
    if (at < 0) continue;
    pacer.drew(at);
    ++draws;
    if (draws > 1) shortest = std::min(shortest, at - lastDraw);
    lastDraw = at;
  }
  EXPECT_LE(draws, p.draws + p.draws / 50 + 1);
  EXPECT_GE(draws, p.draws - p.draws / 50 - 1);
  const int32_t display = p.display > 0 ? p.display : DrawPacer::kUnknownRate;
  // Early within a quarter of a refresh, never two in one.
  EXPECT_GE(shortest, kSecond / display * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawPacing,
                         ::testing::Values(Pace{60, 60, 600}, Pace{144, 60, 600},
                                           Pace{60, 120, 600}, Pace{60, 300, 600},
                                           Pace{0, 300, 600}, Pace{30, 60, 300}, Pace{75, 60, 600},
                                           Pace{120, 144, 1200}));

TEST(DrawPacer, AfterAGapTheNextPictureIsDrawnAtOnce) {
  DrawPacer pacer;
  pacer.setRefreshRate(60);
  pacer.drew(0);
  EXPECT_FALSE(pacer.mayDraw(kSecond / 120));
  EXPECT_TRUE(pacer.mayDraw(5 * kSecond));
  pacer.drew(5 * kSecond);
  // ... and the display's turns start again from there.
  EXPECT_FALSE(pacer.mayDraw(5 * kSecond + kSecond / 120));
  EXPECT_TRUE(pacer.mayDraw(5 * kSecond + kSecond / 60));
}

}  // namespace
}  // namespace rs::render
