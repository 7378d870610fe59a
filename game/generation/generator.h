#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/generation/level_label.h"
#include "game/generation/step_table.h"

namespace rs::game::generation {

struct GeneratedLevel {
  uint64_t seed = 0;
  int32_t difficulty = 0;  // 0 the easiest; each step up narrows the taps' windows
  nlohmann::json row;      // the level as a row of tools/levelgen/levels.json states it
  nlohmann::json scene;    // the scene, as content/scenes/<n>.json holds one
};

// The same level for a seed and a difficulty on every machine. Difficulties
// above kTopDifficulty make levels of the top difficulty.
GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label);
// The same level with a tip card of the kinds of piece it uses: `tips` is
// content/tips.json's "tips" (kind -> line); the card holds no ball back.
GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label,
                             const nlohmann::json& tips);

// The scene of a generated row (GeneratedLevel::row) for a label, with the
// tip card of its kinds of piece when `tips` (kind -> line) is given, and the
// stars' thresholds from the game time of a proven win when there is one
// (three stars for about the proof's pace, as a shipped level's solution
// sets them); without one they come from the count. Throws RowError (see
// level_row.h) when the row is not one the writer takes.
nlohmann::json generatedScene(const nlohmann::json& row, const LevelLabel& label,
                              std::optional<double> winSeconds = std::nullopt,
                              const nlohmann::json& tips = nlohmann::json::object());

// Seeds that belong to one day: a day's level is the first of them the prover accepts.
inline constexpr uint64_t kDailySeedsPerDay = 1000;
// The seed of a date's level: every player gets the same level that day.
uint64_t dailySeed(int32_t year, int32_t month, int32_t day);

}  // namespace rs::game::generation
