/*
 * Draws a level row from a seed and a difficulty and writes the scene for it. seededRow makes the
 * row, generatedScene checks it and builds the scene, and generateLevel joins the two. ringSpeeds
 * samples rows without building scenes, while withRingSpeed edits a finished row and has its scene
 * written again.
 */
#include "game/generation/generator.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/generation/families.h"
#include "game/generation/level_row.h"
#include "game/generation/level_scene.h"
#include "game/generation/rng.h"
#include "game/generation/step_table.h"

namespace rs::game::generation {

namespace {

Json seededRow(uint64_t seed, int32_t difficulty) {
  const int32_t g = std::clamp(difficulty, 0, kTopDifficulty);
  // The clamped difficulty goes into the seed, so everything above the top gives exactly the top's
  // row. The family is drawn first and familyRow continues on the same stream: an extra draw in
  // between would change the levels of existing seeds.
  Rng rng(mixSeed(seed, static_cast<uint64_t>(g) + 1));
  std::vector<Family> open;
  for (const FamilyInfo& f : families()) {
    // A negative step means the family is not open at this difficulty.
    if (familyStep(f.family, g) >= 0) open.push_back(f.family);
  }
  const Family family = rng.pick(open);
  const Json made = familyRow(family, familyStep(family, g), rng);
  // A row of the table starts with its level number; a generated level's is 1.
  Json row = {{"level", 1}};
  for (const auto& [key, value] : made.items()) row[key] = value;
  return row;
}

}  // namespace

GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label) {
  return generateLevel(seed, difficulty, label, nlohmann::json::object());
}

GeneratedLevel generateLevel(uint64_t seed, int32_t difficulty, const LevelLabel& label,
                             const nlohmann::json& tips) {
  GeneratedLevel level;
  level.seed = seed;
  // Kept as asked for, not clamped.
  level.difficulty = difficulty;
  // nlohmann::json sorts its keys, so the written order of the row ends here.
  level.row = nlohmann::json(seededRow(seed, difficulty));
  level.scene = generatedScene(level.row, label, std::nullopt, tips);
  return level;
}

nlohmann::json generatedScene(const nlohmann::json& row, const LevelLabel& label,
                              std::optional<double> winSeconds, const nlohmann::json& tips) {
  const Json checked(row);
  checkRow(checked, "the generated row");
  std::vector<std::string> lines;
  for (const std::string& kind : kindsOf(checked)) {
    // A kind without a text line in `tips` is passed over.
    if (tips.is_object() && tips.contains(kind) && tips[kind].is_string()) {
      lines.push_back(tips[kind].get<std::string>());
    }
  }
  return nlohmann::json(levelScene(checked, winSeconds, lines, label));
}

RingSpeeds ringSpeeds(int32_t difficulty) {
  // Starting at the largest value lets the first sample replace it.
  RingSpeeds out{std::numeric_limits<int64_t>::max(), 0};
  for (uint64_t seed = 0; seed < kSpeedSampleSeeds; ++seed) {
    const int64_t speed = std::llabs(seededRow(seed, difficulty)["ring"]["speed"].get<int64_t>());
    out.slowest = std::min(out.slowest, speed);
    out.fastest = std::max(out.fastest, speed);
  }
  return out;
}

int64_t ringSpeedOf(const GeneratedLevel& level) {
  const nlohmann::json& ring = level.row.at("ring");
  return ring.at("speed").get<int64_t>();
}

GeneratedLevel withRingSpeed(const GeneratedLevel& level, int64_t speed, const LevelLabel& label) {
  GeneratedLevel out = level;
  if (!out.row.contains("ring") || !out.row["ring"].contains("speed")) {
    throw RowError("the generated row has no ring speed to change");
  }
  const int64_t drawn = out.row["ring"]["speed"].get<int64_t>();
  // The way comes from the drawn speed, the size from `speed`: drawn -60 with 90 or -90 gives -90.
  out.row["ring"]["speed"] = drawn < 0 ? -std::llabs(speed) : std::llabs(speed);
  out.scene = generatedScene(out.row, label);
  return out;
}

uint64_t dailySeed(int32_t year, int32_t month, int32_t day) {
  // The date itself, as a number a player could read, times a thousand: a day whose first seeds
  // are refused tries the next ones, and the date's own thousand keep them from the next day's.
  const uint64_t date = static_cast<uint64_t>(year) * 10000u + static_cast<uint64_t>(month) * 100u +
                        static_cast<uint64_t>(day);
  // Year 1, month 2, day 3 gives 10203, so that day owns seeds 10203000 to 10203999.
  return date * kDailySeedsPerDay;
}

}  // namespace rs::game::generation
