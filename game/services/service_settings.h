#pragma once

namespace rs::engine {
class Settings;
}

namespace rs::game {

// Checks the settings of the rewarded continue and the game service before a
// run: the continue's ad unit and every game-service identifier in its form,
// the constants that share a name sharing their value, the single leaderboard
// of tulvoyeniLeaderboard from another project, and the score leaderboard in
// none of the tables. The first fault throws LoadError naming the setting.
void checkServiceSettings(const engine::Settings& settings);

}  // namespace rs::game
