#pragma once

#include <vector>

#include "render/desktop_prefs.h"

namespace rs::render {

// The window's frame around its inside, in points (title bar on top).
struct Borders {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
};

// The first start: the largest 9:16 inside that fits the display's usable
// area with its frame, centred there.
WindowPlace firstPlace(const WindowPlace& usable, const Borders& borders);

// A remembered place on the displays present now: kept where it is when its
// title bar is on one of them, else centred on the first; never larger than
// the display it ends on.
WindowPlace restorePlace(const WindowPlace& saved, const std::vector<WindowPlace>& usable,
                         const Borders& borders);

}  // namespace rs::render
