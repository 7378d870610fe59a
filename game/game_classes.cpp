/*
 * Passes one registry through the registration function of each folder in turn; a new folder of
 * components needs its own include and call here.
 */
#include "game/game_classes.h"

#include "game/field/field_classes.h"
#include "game/levels/level_classes.h"
#include "game/menus/menu_classes.h"
#include "game/progress/progress_classes.h"
#include "game/services/service_classes.h"

namespace rs::game {

void registerGameClasses(engine::Registry& registry) {
  registerFieldClasses(registry);
  registerProgressClasses(registry);
  registerLevelClasses(registry);
  registerServiceClasses(registry);
  registerMenuClasses(registry);
}

}  // namespace rs::game
