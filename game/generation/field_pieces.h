#pragma once

#include <string>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// Where the pieces stand: balls fly up from the bottom, or down from the top.
struct Layout {
  explicit Layout(const Json& row);
  bool down = false;
  double ringX = 0.0;
  double ringY = 4.5;  // a stuck ball snaps 2.9 above the ball's own x: the rim's bottom
  double launcherY = -5.0;
  double checkY = 0.5;
  // The launcher's count beside it: a banner along the bottom edge never covers it.
  double countX = 0.9;
  double countY = 0.0;
};

inline constexpr double kRingRadius = 1.6;

// Balls already stuck at these angles (degrees, counter-clockwise from the
// bottom) of a ring of this radius.
Json pinObjects(const Json& angles, const Json& radius, const std::string& prefix = "Pin");

Json ringObject(const Json& row, const Layout& layout);
// Gear<i>: a smaller turning ring beside the balls' path; its pins and bars sweep across it.
Json gearObject(int32_t i, const Json& gear);
// Zone<i>: a band across the balls' path that changes a ball's or the ring's speed.
Json zoneObject(int32_t i, const Json& zone);
// A pair of combo bands: passing the first arms a combo, the second keeps it.
Json comboObjects(const Json& y);
Json launcherObject(const Json& row, const Layout& layout);
// A second launcher that fires with the first, as long as the first has balls.
Json twinObject(const Json& row, const Layout& layout);

}  // namespace rs::game::generation
