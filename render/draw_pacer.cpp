#include "render/draw_pacer.h"

#include <algorithm>

namespace rs::render {

namespace {

// Frames and the display's refreshes run on clocks of their own: a frame a
// little before the display's turn is drawn rather than held back a whole
// refresh.
int64_t slackOf(int64_t interval) {
  return interval / 4;
}

}  // namespace

void DrawPacer::setRefreshRate(int32_t hz) {
  interval_ = 1'000'000'000 / (hz > 0 ? hz : kUnknownRate);
}

bool DrawPacer::mayDraw(int64_t now) const {
  return now >= next_ - slackOf(interval_);
}

void DrawPacer::drew(int64_t now) {
  // The display's turns stay on their grid, one a refresh however early in
  // its slack a draw came; after a long gap the grid starts again from now.
  next_ = std::max(next_ + interval_, now + interval_ - slackOf(interval_));
}

}  // namespace rs::render
