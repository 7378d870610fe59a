#include "game/generation/step_table.h"

#include "game/generation/families.h"

namespace rs::game::generation {

int32_t familyStep(Family family, int32_t difficulty) {
  // Provisional: each family's steps spread evenly over the difficulties.
  const int32_t steps = familyInfo(family).steps;
  return (difficulty * (steps - 1) + kTopDifficulty / 2) / kTopDifficulty;
}

}  // namespace rs::game::generation
