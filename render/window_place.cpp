/*
 * Works out where the window's inside goes on a display, by whole-number arithmetic alone. Both
 * entry points take the frame's borders off the display to get the room for the inside, then place
 * it so that the frame is counted too. A place is the inside's corner and size, never the frame's.
 */
#include "render/window_place.h"

#include <algorithm>

namespace rs::render {

namespace {

constexpr int32_t kMinWidth = 180;
constexpr int32_t kMinHeight = 320;

WindowPlace centred(int32_t width, int32_t height, const WindowPlace& on, const Borders& b) {
  const int32_t outerW = width + b.left + b.right;
  const int32_t outerH = height + b.top + b.bottom;
  return {on.x + (on.width - outerW) / 2 + b.left, on.y + (on.height - outerH) / 2 + b.top, width,
          height};
}

bool titleBarOn(const WindowPlace& w, const WindowPlace& d, const Borders& b) {
  // Some of the bar's width, a grip's worth, lies on the display.
  const int32_t top = w.y - b.top;
  // The bar's middle is tested; the floor of 8 puts the point 4 below the top when there is no
  // title bar.
  const int32_t barY = top + std::max(b.top, 8) / 2;
  const int32_t x0 = std::max(w.x, d.x);
  const int32_t x1 = std::min(w.x + w.width, d.x + d.width);
  return barY >= d.y && barY < d.y + d.height && x1 - x0 >= 48;
}

}  // namespace

WindowPlace firstPlace(const WindowPlace& usable, const Borders& b) {
  const int32_t roomW = std::max(usable.width - b.left - b.right, kMinWidth);
  const int32_t roomH = std::max(usable.height - b.top - b.bottom, kMinHeight);
  int32_t height = roomH;
  // With 1920 by 1080 usable and a top border of 32, the height is 1048 and the width 589, placed
  // at 665, 32.
  int32_t width = height * 9 / 16;
  if (width > roomW) {
    width = roomW;
    height = width * 16 / 9;
  }
  return centred(width, height, usable, b);
}

WindowPlace restorePlace(const WindowPlace& saved, const std::vector<WindowPlace>& usable,
                         const Borders& b) {
  if (usable.empty()) return saved;
  const WindowPlace* on = nullptr;
  for (const WindowPlace& d : usable) {
    if (titleBarOn(saved, d, b)) {
      on = &d;
      break;
    }
  }
  const WindowPlace& display = on ? *on : usable.front();
  const int32_t width =
      std::clamp(saved.width, kMinWidth, std::max(display.width - b.left - b.right, kMinWidth));
  const int32_t height =
      std::clamp(saved.height, kMinHeight, std::max(display.height - b.top - b.bottom, kMinHeight));
  if (!on) return centred(width, height, display, b);
  // Moved in just enough for the whole frame to be on that display.
  WindowPlace w{saved.x, saved.y, width, height};
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow, when the minimum size is larger than the display; the left and top edges then win.
  w.x = std::clamp(w.x, display.x + b.left,
                   std::max(display.x + b.left, display.x + display.width - b.right - width));
  w.y = std::clamp(w.y, display.y + b.top,
                   std::max(display.y + b.top, display.y + display.height - b.bottom - height));
  return w;
}

}  // namespace rs::render
