/*
 * Defines the identifier whose project checkServiceSettings requires to differ from that of the
 * others.
 */
#include "game/services/tulvoyeni_leaderboard.h"

namespace rs::game {

const GameServiceId tulvoyeniLeaderboard::leaderboard_leaderboard{"tulvoyeniLeaderboard",
                                                                  "leaderboard_leaderboard"};

}  // namespace rs::game
