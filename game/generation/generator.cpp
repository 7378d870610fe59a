#include "game/generation/generator.h"

#include "game/generation/level_scene.h"

namespace rs::game::generation {

GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label) {
  // Until the seeded families are here: the second shipped level's row.
  GeneratedLevel level;
  level.seed = seed;
  level.difficulty = difficulty;
  const Json row = {{"level", 1},
                    {"mode", "classic"},
                    {"count", 3},
                    {"ball", "mantik1"},
                    {"ring", {{"speed", 80}, {"pins", Json::array()}}},
                    {"family", "plain"}};
  level.row = row;
  level.scene = levelScene(row, std::nullopt, {}, label);
  return level;
}

uint64_t dailySeed(int32_t year, int32_t month, int32_t day) {
  return static_cast<uint64_t>(year) * 10000u + static_cast<uint64_t>(month) * 100u +
         static_cast<uint64_t>(day);
}

}  // namespace rs::game::generation
