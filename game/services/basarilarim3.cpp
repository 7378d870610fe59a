/*
 * Defines the ids of Basarilarim3, with the same member names as Basarilarim but "Basarilarim3" as
 * the first string of each. That first string is all that tells the two sets apart:
 * leaderboard_tulvo3 exists in both and differs only there. The constants are independent objects,
 * so a change to one set does not reach the other.
 */
#include "game/services/basarilarim3.h"

namespace rs::game {

// A definition copied over from Basarilarim needs both the qualifier and the first string changed.
// With only the qualifier changed it still compiles, but carries the other class's name.
const GameServiceId Basarilarim3::achievement_you_have_successfully_logged_in{
    "Basarilarim3", "achievement_you_have_successfully_logged_in"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_10{
    "Basarilarim3", "achievement_congratulations_you_reached_level_10"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_20{
    "Basarilarim3", "achievement_congratulations_you_reached_level_20"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_30{
    "Basarilarim3", "achievement_congratulations_you_reached_level_30"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_40{
    "Basarilarim3", "achievement_congratulations_you_reached_level_40"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_50{
    "Basarilarim3", "achievement_congratulations_you_reached_level_50"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_60{
    "Basarilarim3", "achievement_congratulations_you_reached_level_60"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_70{
    "Basarilarim3", "achievement_congratulations_you_reached_level_70"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_80{
    "Basarilarim3", "achievement_congratulations_you_reached_level_80"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_90{
    "Basarilarim3", "achievement_congratulations_you_reached_level_90"};
const GameServiceId Basarilarim3::achievement_congratulations_you_reached_level_100{
    "Basarilarim3", "achievement_congratulations_you_reached_level_100"};
// The second strings match those of Basarilarim letter for letter, uneven numbering included, so
// the second string alone does not identify a constant across both classes.
const GameServiceId Basarilarim3::leaderboard_tulvoleaderboard_scene_110{
    "Basarilarim3", "leaderboard_tulvoleaderboard_scene_110"};
const GameServiceId Basarilarim3::leaderboard_tulvo1120{"Basarilarim3", "leaderboard_tulvo1120"};
const GameServiceId Basarilarim3::leaderboard_tulvo2130{"Basarilarim3", "leaderboard_tulvo2130"};
const GameServiceId Basarilarim3::leaderboard_tulvo3{"Basarilarim3", "leaderboard_tulvo3"};
const GameServiceId Basarilarim3::leaderboard_tulvo4{"Basarilarim3", "leaderboard_tulvo4"};
const GameServiceId Basarilarim3::leaderboard_tulvo5{"Basarilarim3", "leaderboard_tulvo5"};
const GameServiceId Basarilarim3::leaderboard_tulvo6{"Basarilarim3", "leaderboard_tulvo6"};
const GameServiceId Basarilarim3::leaderboard_tulvo7{"Basarilarim3", "leaderboard_tulvo7"};
const GameServiceId Basarilarim3::leaderboard_tulvo8{"Basarilarim3", "leaderboard_tulvo8"};
const GameServiceId Basarilarim3::leaderboard_tulvo9{"Basarilarim3", "leaderboard_tulvo9"};
// As the file's last definition, this is initialized after those above it; the order relative to
// objects in other source files is not fixed by the language.
const GameServiceId Basarilarim3::leaderboard_tulvogenelskorboard{
    "Basarilarim3", "leaderboard_tulvogenelskorboard"};

}  // namespace rs::game
