/*
 * Declares a table of identifiers as static members, of which the achievements and
 * leaderboard_best_scores have the same names as in tulvoNew. The class name keeps the two sets
 * apart, so a use has to be qualified with the table it means.
 */
#pragma once

#include "game/services/game_service_id.h"

namespace rs::game {

// The achievements, the best-scores leaderboard and the leaderboards of the levels in tens.
// No operation of the game reads them.
class tulvoSonLeaderboard final {
 public:
  // The members are only declared here; a new one needs its definition in
  // tulvo_son_leaderboard.cpp before code that uses it links.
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
  // Neither this name nor those below it occur in tulvoNew.
  static const GameServiceId leaderboard_lvl_0110;
  static const GameServiceId leaderboard_lvl_1120;
  static const GameServiceId leaderboard_lvl_2130;
  static const GameServiceId leaderboard_lvl_3140;
  static const GameServiceId leaderboard_lvl_4150;
  static const GameServiceId leaderboard_lvl_5160;
  static const GameServiceId leaderboard_lvl_6170;
  static const GameServiceId leaderboard_lvl_7180;
  static const GameServiceId leaderboard_lvl_8190;
  static const GameServiceId leaderboard_lvl_91100;
};

}  // namespace rs::game
