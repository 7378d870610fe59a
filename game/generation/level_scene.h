#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/generation/json_text.h"
#include "game/generation/level_label.h"

namespace rs::game::generation {

// The scene of one level of the table, from its checked row (checkRow).
// `winSeconds`: the game time at which the level's solution reports its win,
// which sets the stars' thresholds; without one they come from the count.
// `tips`: the lines of the tip card, none for no card. A numbered label shows
// "Level <n>" from the row; any other names its mode and caption on the
// level controller.
Json levelScene(const Json& row, std::optional<double> winSeconds,
                const std::vector<std::string>& tips, const LevelLabel& label = {});

}  // namespace rs::game::generation
