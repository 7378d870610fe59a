#pragma once

#include <cstdint>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// The scene's numbers keep the kind of the table's: a whole number stays
// whole where the scene only scales it by a whole number, a float stays a
// float, and a division or a turn always gives a float.

// x rounded to `digits` places after the point, to the nearest (ties to
// even, on the exact binary value): what the content files hold for a
// position worked out with sines.
double roundTo(double x, int32_t digits);

// a * k, whole when a is.
Json times(const Json& a, int64_t k);

// An angle of the table (degrees, whole or not) in radians.
double radians(const Json& degrees);

// A number of the table as a double.
inline double number(const Json& v) {
  return v.get<double>();
}

}  // namespace rs::game::generation
