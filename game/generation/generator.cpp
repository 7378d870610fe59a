#include "game/generation/generator.h"

namespace rs::game::generation {

std::string_view modeName(LevelMode mode) {
  switch (mode) {
    case LevelMode::daily:
      return "daily";
    case LevelMode::endless:
      return "endless";
    case LevelMode::numbered:
      break;
  }
  return "numbered";
}

std::optional<LevelMode> modeFromName(std::string_view name) {
  for (LevelMode m : {LevelMode::numbered, LevelMode::daily, LevelMode::endless}) {
    if (modeName(m) == name) return m;
  }
  return std::nullopt;
}

GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label) {
  // Until the scene writer is here: the second shipped level's row.
  GeneratedLevel level;
  level.seed = seed;
  level.difficulty = difficulty;
  level.row = {{"level", 1},
               {"mode", "classic"},
               {"count", 3},
               {"ball", "mantik1"},
               {"ring", {{"speed", 80}, {"pins", nlohmann::json::array()}}},
               {"family", "plain"}};
  level.scene = {{"objects", nlohmann::json::array()}};
  (void)label;
  return level;
}

uint64_t dailySeed(int32_t year, int32_t month, int32_t day) {
  return static_cast<uint64_t>(year) * 10000u + static_cast<uint64_t>(month) * 100u +
         static_cast<uint64_t>(day);
}

}  // namespace rs::game::generation
