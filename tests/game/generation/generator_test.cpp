// The seeded generator: the same level for a seed on every run, and the
// modes' names as scenes write them.
#include "game/generation/generator.h"

#include <gtest/gtest.h>

namespace rs::test {
namespace {

using namespace rs::game::generation;

TEST(Generator, ModesReadBackFromTheirNames) {
  for (LevelMode m : {LevelMode::numbered, LevelMode::daily, LevelMode::endless}) {
    EXPECT_EQ(modeFromName(modeName(m)), m);
  }
  EXPECT_EQ(modeFromName("Daily"), std::nullopt);
  EXPECT_EQ(modeFromName(""), std::nullopt);
}

TEST(Generator, TheSameSeedAndDifficultyGiveTheSameLevel) {
  const LevelLabel label{"7", LevelMode::endless};
  const GeneratedLevel a = generateLevel(42, 3, label);
  const GeneratedLevel b = generateLevel(42, 3, label);
  EXPECT_EQ(a.row, b.row);
  EXPECT_EQ(a.scene, b.scene);
  EXPECT_EQ(a.seed, 42u);
  EXPECT_EQ(a.difficulty, 3);
}

}  // namespace
}  // namespace rs::test
