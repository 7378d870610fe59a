#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/generation/level_label.h"

namespace rs::game::generation {

struct GeneratedLevel {
  uint64_t seed = 0;
  int32_t difficulty = 0;  // 0 the easiest; each step up narrows the taps' windows
  nlohmann::json row;      // the level as a row of tools/levelgen/levels.json states it
  nlohmann::json scene;    // the scene, as content/scenes/<n>.json holds one
};

// The same level for a seed and a difficulty on every machine.
GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label);

// The seed of a date's level: every player gets the same level that day.
uint64_t dailySeed(int32_t year, int32_t month, int32_t day);

}  // namespace rs::game::generation
