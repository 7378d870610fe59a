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

}  // namespace rs::game::generation
