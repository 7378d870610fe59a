#include "game/services/identifier_tables.h"

namespace rs::game {

// One translation unit, so that the identifiers are declared (and their
// settings listed) in this order: table after table, as written.
#define RS_ID(table, name) const GameServiceId table::name{#table, #name};

#define RS_BASARILARIM_ID(name) RS_ID(Basarilarim, name)
RS_BASARILARIM_IDS(RS_BASARILARIM_ID)
#define RS_BASARILARIM3_ID(name) RS_ID(Basarilarim3, name)
RS_BASARILARIM_IDS(RS_BASARILARIM3_ID)
#define RS_TULVO_NEW_ID(name) RS_ID(tulvoNew, name)
RS_TULVO_NEW_IDS(RS_TULVO_NEW_ID)
#define RS_TULVO_SON_ID(name) RS_ID(tulvoSonLeaderboard, name)
RS_TULVO_SON_IDS(RS_TULVO_SON_ID)
#define RS_TULVOYENI_ID(name) RS_ID(tulvoyeniLeaderboard, name)
RS_TULVOYENI_IDS(RS_TULVOYENI_ID)

}  // namespace rs::game
