/*
 * Declares a table of game-service identifiers as static members, so code names one through the
 * class without creating an instance; the objects are built in tulvo_new.cpp.
 */
#pragma once

#include "game/services/game_service_id.h"

namespace rs::game {

// The achievements and the best-scores leaderboard.
// No operation of the game reads them.
class tulvoNew final {
 public:
  // Declarations only: a member added here also needs a definition in the source file, or code
  // that uses it does not link.
  static const GameServiceId achievement_you_have_successfully_logged_in;
  static const GameServiceId achievement_congratulations_you_reached_level_10;
  static const GameServiceId achievement_congratulations_you_reached_level_20;
  static const GameServiceId achievement_congratulations_you_reached_level_30;
  static const GameServiceId achievement_congratulations_you_reached_level_40;
  static const GameServiceId achievement_congratulations_you_reached_level_50;
  static const GameServiceId achievement_congratulations_you_reached_level_60;
  static const GameServiceId achievement_congratulations_you_reached_level_70;
  static const GameServiceId achievement_congratulations_you_reached_level_80;
  static const GameServiceId achievement_congratulations_you_reached_level_90;
  static const GameServiceId achievement_congratulations_you_reached_level_100;
  static const GameServiceId leaderboard_best_scores;
};

}  // namespace rs::game
