#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/generation/json_text.h"
#include "game/generation/rng.h"

namespace rs::game::generation {

// The ideas a level plays with. Each family makes rows from a step of its
// own, 0 its gentlest: every step up adds balls, pins or speed.
enum class Family { plain, reverse, wild, small, zones, gears, twin, down, kick, red, timed };

struct FamilyInfo {
  Family family;
  const char* name;  // the row's "family"
  int32_t steps;     // steps 0 .. steps - 1
};

const std::vector<FamilyInfo>& families();
const FamilyInfo& familyInfo(Family family);

// A row of the family at `step` (clamped to its steps), without its level
// number, its free choices (the pins' angles, a speed among a few) drawn
// from `rng`.
Json familyRow(Family family, int32_t step, Rng& rng);

// `count` pin angles around a ring, multiples of 5 degrees, never closer
// than `gap` degrees (evenly spaced when no draw keeps the gap).
Json spacedAngles(Rng& rng, int32_t count, int32_t gap = 40);

}  // namespace rs::game::generation
