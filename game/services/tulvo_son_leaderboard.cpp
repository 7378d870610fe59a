/*
 * Defines the identifiers of tulvoSonLeaderboard, each from two strings: the table's name, then
 * the member's name. The first string sets a constant apart from one with the same second string
 * in tulvoNew. Within this file the objects are initialized from top to bottom, while their order
 * against dynamic initialization in other source files is not fixed.
 */
#include "game/services/tulvo_son_leaderboard.h"

namespace rs::game {

// From here to leaderboard_best_scores the member names equal those of tulvoNew. Where name() is
// equal, checkServiceSettings wants equal values, so changing the setting of one table alone makes
// it throw.
const GameServiceId tulvoSonLeaderboard::achievement_you_have_successfully_logged_in{
    "tulvoSonLeaderboard", "achievement_you_have_successfully_logged_in"};
// Both strings are plain text to the compiler: the text for level 20 under the member for level 10
// would still build, and the constant would then carry the other's name.
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_10{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_10"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_20{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_20"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_30{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_30"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_40{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_40"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_50{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_50"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_60{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_60"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_70{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_70"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_80{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_80"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_90{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_90"};
const GameServiceId tulvoSonLeaderboard::achievement_congratulations_you_reached_level_100{
    "tulvoSonLeaderboard", "achievement_congratulations_you_reached_level_100"};
// Falls under the rule on equal values together with its namesake in tulvoNew;
// checkServiceSettings also refuses a value here that equals the score leaderboard setting.
const GameServiceId tulvoSonLeaderboard::leaderboard_best_scores{"tulvoSonLeaderboard",
                                                                 "leaderboard_best_scores"};
// The members from here on have no namesake in tulvoNew, so there is no value in that table for
// them to agree with.
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_0110{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_0110"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_1120{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_1120"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_2130{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_2130"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_3140{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_3140"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_4150{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_4150"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_5160{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_5160"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_6170{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_6170"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_7180{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_7180"};
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_8190{"tulvoSonLeaderboard",
                                                              "leaderboard_lvl_8190"};
// This last name has five digits where the others of its group have four; the text has to keep the
// member's spelling.
const GameServiceId tulvoSonLeaderboard::leaderboard_lvl_91100{"tulvoSonLeaderboard",
                                                               "leaderboard_lvl_91100"};

}  // namespace rs::game
