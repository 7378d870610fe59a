/*
 * Declares a holder of constant game service ids, used through the class name without an instance.
 * The members are only declared here; their strings are given in the source file, so a changed
 * string does not recompile the files that include this header.
 */
#pragma once

#include "game/services/game_service_id.h"

namespace rs::game {

// The game service's achievements and the leaderboards of the levels in tens and of the overall
// score. No operation of the game reads them.
class Basarilarim final {
 public:
  // Each member needs exactly one definition outside the class. One that is declared but not
  // defined still compiles, and fails at link time once something uses it.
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
  // These spellings are repeated as text in the definitions, so a rename has to be made in both
  // places.
  static const GameServiceId leaderboard_tulvoleaderboard_scene_110;
  static const GameServiceId leaderboard_tulvo1120;
  static const GameServiceId leaderboard_tulvo2130;
  static const GameServiceId leaderboard_tulvo3;
  static const GameServiceId leaderboard_tulvo4;
  static const GameServiceId leaderboard_tulvo5;
  static const GameServiceId leaderboard_tulvo6;
  static const GameServiceId leaderboard_tulvo7;
  static const GameServiceId leaderboard_tulvo8;
  static const GameServiceId leaderboard_tulvo9;
  static const GameServiceId leaderboard_tulvogenelskorboard;
};

}  // namespace rs::game
