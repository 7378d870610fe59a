#pragma once

#include "game/services/game_service_id.h"

namespace rs::game {

// The game service's identifier tables. No operation of the game reads them;
// each constant's value is a setting (see GameServiceId). The tables share
// the achievements and differ in their leaderboards, so each is its list.

#define RS_ACHIEVEMENT_IDS(X)                         \
  X(achievement_you_have_successfully_logged_in)      \
  X(achievement_congratulations_you_reached_level_10) \
  X(achievement_congratulations_you_reached_level_20) \
  X(achievement_congratulations_you_reached_level_30) \
  X(achievement_congratulations_you_reached_level_40) \
  X(achievement_congratulations_you_reached_level_50) \
  X(achievement_congratulations_you_reached_level_60) \
  X(achievement_congratulations_you_reached_level_70) \
  X(achievement_congratulations_you_reached_level_80) \
  X(achievement_congratulations_you_reached_level_90) \
  X(achievement_congratulations_you_reached_level_100)

// The leaderboards of the levels in tens and of the overall score.
#define RS_BASARILARIM_IDS(X)               \
  RS_ACHIEVEMENT_IDS(X)                     \
  X(leaderboard_tulvoleaderboard_scene_110) \
  X(leaderboard_tulvo1120)                  \
  X(leaderboard_tulvo2130)                  \
  X(leaderboard_tulvo3)                     \
  X(leaderboard_tulvo4)                     \
  X(leaderboard_tulvo5)                     \
  X(leaderboard_tulvo6)                     \
  X(leaderboard_tulvo7)                     \
  X(leaderboard_tulvo8) X(leaderboard_tulvo9) X(leaderboard_tulvogenelskorboard)

// The best-scores leaderboard.
#define RS_TULVO_NEW_IDS(X) RS_ACHIEVEMENT_IDS(X) X(leaderboard_best_scores)

// The best-scores leaderboard and the leaderboards of the levels in tens.
#define RS_TULVO_SON_IDS(X) \
  RS_TULVO_NEW_IDS(X)       \
  X(leaderboard_lvl_0110)   \
  X(leaderboard_lvl_1120)   \
  X(leaderboard_lvl_2130)   \
  X(leaderboard_lvl_3140)   \
  X(leaderboard_lvl_4150)   \
  X(leaderboard_lvl_5160)   \
  X(leaderboard_lvl_6170) X(leaderboard_lvl_7180) X(leaderboard_lvl_8190) X(leaderboard_lvl_91100)

// A single leaderboard, from another game-service project than every other identifier.
#define RS_TULVOYENI_IDS(X) X(leaderboard_leaderboard)

#define RS_DECLARE_GAME_SERVICE_ID(name) static const GameServiceId name;

class Basarilarim final {
 public:
  RS_BASARILARIM_IDS(RS_DECLARE_GAME_SERVICE_ID)
};

// The same identifiers as Basarilarim, under the same names.
class Basarilarim3 final {
 public:
  RS_BASARILARIM_IDS(RS_DECLARE_GAME_SERVICE_ID)
};

class tulvoNew final {
 public:
  RS_TULVO_NEW_IDS(RS_DECLARE_GAME_SERVICE_ID)
};

class tulvoSonLeaderboard final {
 public:
  RS_TULVO_SON_IDS(RS_DECLARE_GAME_SERVICE_ID)
};

class tulvoyeniLeaderboard final {
 public:
  RS_TULVOYENI_IDS(RS_DECLARE_GAME_SERVICE_ID)
};

#undef RS_DECLARE_GAME_SERVICE_ID

}  // namespace rs::game
