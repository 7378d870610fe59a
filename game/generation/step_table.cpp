#include "game/generation/step_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/generation/families.h"

namespace rs::game::generation {

namespace {

struct FamilySteps {
  Family family;
  std::array<int8_t, kTopDifficulty + 1> steps;  // -1: closed at that difficulty
};

// Measured, not guessed: every family over all its steps for three seeds
// (rs_levelgen --pool), solved, and for each difficulty the step whose
// narrowest tap window comes closest to a curve falling from 800 ms to
// 110 ms (tools/levelgen/steps.py prints this table; docs/levels.md).
// Each row: a family's step at difficulty 0, 1, ..., kTopDifficulty.
constexpr FamilySteps kSteps[] = {
    {Family::plain, {2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 8, 8, 8, 9, 9}},
    {Family::reverse, {0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7}},
    {Family::wild, {0, 2, 2, 3, 3, 4, 4, 4, 4, 6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, -1}},
    {Family::small, {0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 5, 5, 5, 5, 6, 6, 6, 6}},
    {Family::zones, {0, 2, 2, 4, 4, 4, 6, 6, 6, 6, 6, -1, -1, 8, 8, 8, 8, 8, 8, 9, 9}},
    {Family::gears, {0, 0, 4, 4, 4, 4, 4, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    {Family::twin, {0, 3, 3, 3, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 9, 9}},
    {Family::down, {0, 3, 3, 3, 3, 5, 5, 5, 5, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, -1}},
    {Family::kick, {0, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 8, 8, 8, 9, 9}},
    {Family::red, {0, 4, 5, 5, 5, 6, 6, 6, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, -1}},
    {Family::timed, {0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 8, 8, 9, 9, 9, 9, 9}},
};

}  // namespace

int32_t familyStep(Family family, int32_t difficulty) {
  if (difficulty < 0 || difficulty > kTopDifficulty) return -1;
  for (const FamilySteps& f : kSteps) {
    if (f.family == family) return f.steps[static_cast<size_t>(difficulty)];
  }
  return -1;
}

double curveWindow(int32_t difficulty) {
  constexpr double kGentlest = 0.800;
  constexpr double kHardest = 0.110;
  const double d = std::clamp(difficulty, 0, kTopDifficulty);
  return kGentlest * std::pow(kHardest / kGentlest, d / kTopDifficulty);
}

}  // namespace rs::game::generation
