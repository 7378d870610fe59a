#pragma once

#include <cstdint>

namespace rs::render {

// When the window shows a new picture: at the display's rate at most, each
// draw the latest frame's picture. The game's frames keep their own rate; a
// frame whose picture comes sooner than the display can show it waits for
// the display's next turn, and one that comes later is drawn at once. Times
// are nanoseconds of the window's clock.
class DrawPacer {
 public:
  // A display that cannot say its rate is taken as 60 a second.
  static constexpr int32_t kUnknownRate = 60;

  // The display's refresh rate in Hz (0 or less: not known).
  void setRefreshRate(int32_t hz);
  int64_t interval() const { return interval_; }

  // Whether a new picture may be drawn now; if not, it may at `due()`.
  bool mayDraw(int64_t now) const;
  int64_t due() const { return next_; }
  void drew(int64_t now);

 private:
  int64_t interval_ = 1'000'000'000 / kUnknownRate;
  int64_t next_ = 0;
};

}  // namespace rs::render
