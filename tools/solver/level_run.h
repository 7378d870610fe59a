#pragma once

// The level tools play levels through the game's own runs, the same ones
// that prove a generated level in the game.
#include "game/proving/level_run.h"

namespace rs::tools {

using game::proving::HookError;
using game::proving::LevelRun;
using game::proving::Levels;
using game::proving::Seen;
using game::proving::TraceWatch;

}  // namespace rs::tools
