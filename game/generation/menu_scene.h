#pragma once

#include <cstdint>

#include "game/generation/json_text.h"

namespace rs::game::generation {

// Scene 0: the title, a button for each of `levels` levels, the level field,
// the skins, sound and links, and the how-to-play panel.
Json menuScene(int32_t levels);

}  // namespace rs::game::generation
