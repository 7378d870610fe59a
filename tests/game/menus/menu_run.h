#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tests/kit/game_run.h"

namespace rs::test {

// The menu fixture: fourteen copies of one menu scene (so "12" and "13" are
// levels), each with a nextlevel, four level fields, the action buttons and
// the menu's small components.
std::string menuFixture();

// Runs the executable on the menu fixture from `scene`, with `stored` written
// to its save file first.
GameRun runMenu(const std::string& scene, const std::string& input,
                const std::map<std::string, int32_t>& stored = {}, int64_t frames = 180);

// Times of the changes of the locked-level message's visibility to `shown`.
std::vector<double> messageShown(const GameRun& run, bool shown);

}  // namespace rs::test
