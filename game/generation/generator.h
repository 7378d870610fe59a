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

// The slowest and the fastest ring, in degrees a second whatever its way, the generator draws at a
// difficulty over its families and their free choices (the rows of kSpeedSampleSeeds seeds).
struct RingSpeeds {
  int64_t slowest = 0;
  int64_t fastest = 0;
};
inline constexpr uint64_t kSpeedSampleSeeds = 256;
RingSpeeds ringSpeeds(int32_t difficulty);

// The level with its ring turning at `speed` degrees a second, the same way as drawn, the rest
// of its row as the seed drew it, and its scene written again for the label. A level's tap
// windows are its gaps' angles over the ring's speed, so this is how a level is made narrower
// or wider without drawing another. Throws RowError for a row without a ring.
GeneratedLevel withRingSpeed(const GeneratedLevel& level, int64_t speed, const LevelLabel& label);
// The speed of the level's ring as its row has it, the sign its way.
int64_t ringSpeedOf(const GeneratedLevel& level);

// Seeds that belong to one day: a day's level is the first of them the prover accepts.
inline constexpr uint64_t kDailySeedsPerDay = 1000;
// The seed of a date's level: every player gets the same level that day.
uint64_t dailySeed(int32_t year, int32_t month, int32_t day);

}  // namespace rs::game::generation
