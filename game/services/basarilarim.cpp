/*
 * Defines the constant ids that Basarilarim declares: eleven achievements, then eleven
 * leaderboards. Each id is built from two strings, the class name and the member's own name, so an
 * id says which constant it is and holds no other value. There is no logic here, and the objects
 * live for the whole program.
 */
#include "game/services/basarilarim.h"

namespace rs::game {

// The compiler does not compare the strings with the identifiers, so a renamed member keeps its
// old text until the second string is changed as well.
const GameServiceId Basarilarim::achievement_you_have_successfully_logged_in{
    "Basarilarim", "achievement_you_have_successfully_logged_in"};
// From here the achievements go up in steps of ten, from 10 to 100. The number exists only inside
// the name; nothing here holds it as an integer.
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_10{
    "Basarilarim", "achievement_congratulations_you_reached_level_10"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_20{
    "Basarilarim", "achievement_congratulations_you_reached_level_20"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_30{
    "Basarilarim", "achievement_congratulations_you_reached_level_30"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_40{
    "Basarilarim", "achievement_congratulations_you_reached_level_40"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_50{
    "Basarilarim", "achievement_congratulations_you_reached_level_50"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_60{
    "Basarilarim", "achievement_congratulations_you_reached_level_60"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_70{
    "Basarilarim", "achievement_congratulations_you_reached_level_70"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_80{
    "Basarilarim", "achievement_congratulations_you_reached_level_80"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_90{
    "Basarilarim", "achievement_congratulations_you_reached_level_90"};
const GameServiceId Basarilarim::achievement_congratulations_you_reached_level_100{
    "Basarilarim", "achievement_congratulations_you_reached_level_100"};
// The leaderboard names follow no single pattern: scene_110, 1120 and 2130 come before plain 3 to
// 9. A name therefore cannot be put together from a level number or an index.
const GameServiceId Basarilarim::leaderboard_tulvoleaderboard_scene_110{
    "Basarilarim", "leaderboard_tulvoleaderboard_scene_110"};
const GameServiceId Basarilarim::leaderboard_tulvo1120{"Basarilarim", "leaderboard_tulvo1120"};
const GameServiceId Basarilarim::leaderboard_tulvo2130{"Basarilarim", "leaderboard_tulvo2130"};
const GameServiceId Basarilarim::leaderboard_tulvo3{"Basarilarim", "leaderboard_tulvo3"};
const GameServiceId Basarilarim::leaderboard_tulvo4{"Basarilarim", "leaderboard_tulvo4"};
const GameServiceId Basarilarim::leaderboard_tulvo5{"Basarilarim", "leaderboard_tulvo5"};
const GameServiceId Basarilarim::leaderboard_tulvo6{"Basarilarim", "leaderboard_tulvo6"};
const GameServiceId Basarilarim::leaderboard_tulvo7{"Basarilarim", "leaderboard_tulvo7"};
const GameServiceId Basarilarim::leaderboard_tulvo8{"Basarilarim", "leaderboard_tulvo8"};
const GameServiceId Basarilarim::leaderboard_tulvo9{"Basarilarim", "leaderboard_tulvo9"};
// The one leaderboard without a number in its name.
const GameServiceId Basarilarim::leaderboard_tulvogenelskorboard{"Basarilarim",
                                                                 "leaderboard_tulvogenelskorboard"};

}  // namespace rs::game
