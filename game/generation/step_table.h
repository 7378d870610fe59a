#pragma once

#include <cstdint>

#include "game/generation/families.h"

namespace rs::game::generation {

// The hardest difficulty the generator makes; above it, levels of this one.
inline constexpr int32_t kTopDifficulty = 20;

// The step of `family` that makes a level of difficulty `difficulty`
// (0 .. kTopDifficulty), or -1 when the family has no level that gentle or
// that hard.
int32_t familyStep(Family family, int32_t difficulty);

// The narrowest tap window, in seconds, the steps of the table were picked to come closest
// to at a difficulty: 800 ms at 0 falling to 110 ms at kTopDifficulty, the same fraction
// narrower each difficulty (tools/levelgen/steps.py draws the same curve); above the top,
// the top's.
double curveWindow(int32_t difficulty);

}  // namespace rs::game::generation
