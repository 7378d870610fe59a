/*
 * Defines the identifiers declared in tulvoNew, giving each the table's name and its own member
 * name as text. The objects have static storage, and C++ sets no order between them and dynamic
 * initialization in other source files, so a static initializer elsewhere must not count on them.
 */
#include "game/services/tulvo_new.h"

namespace rs::game {

// The second string repeats the member's name. The compiler does not compare the two, so a rename
// has to change both, and the header as well.
const GameServiceId tulvoNew::achievement_you_have_successfully_logged_in{
    "tulvoNew", "achievement_you_have_successfully_logged_in"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_10{
    "tulvoNew", "achievement_congratulations_you_reached_level_10"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_20{
    "tulvoNew", "achievement_congratulations_you_reached_level_20"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_30{
    "tulvoNew", "achievement_congratulations_you_reached_level_30"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_40{
    "tulvoNew", "achievement_congratulations_you_reached_level_40"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_50{
    "tulvoNew", "achievement_congratulations_you_reached_level_50"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_60{
    "tulvoNew", "achievement_congratulations_you_reached_level_60"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_70{
    "tulvoNew", "achievement_congratulations_you_reached_level_70"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_80{
    "tulvoNew", "achievement_congratulations_you_reached_level_80"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_90{
    "tulvoNew", "achievement_congratulations_you_reached_level_90"};
const GameServiceId tulvoNew::achievement_congratulations_you_reached_level_100{
    "tulvoNew", "achievement_congratulations_you_reached_level_100"};
// tulvoSonLeaderboard has a member of this name too, and checkServiceSettings wants one value for
// identifiers whose name() is equal.
const GameServiceId tulvoNew::leaderboard_best_scores{"tulvoNew", "leaderboard_best_scores"};

}  // namespace rs::game
