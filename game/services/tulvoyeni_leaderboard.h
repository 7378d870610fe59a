#pragma once

#include "game/services/game_service_id.h"

namespace rs::game {

// A single leaderboard, from another game-service project than every other identifier.
// No operation of the game reads them.
class tulvoyeniLeaderboard final {
 public:
  static const GameServiceId leaderboard_leaderboard;
};

}  // namespace rs::game
