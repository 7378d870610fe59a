/*
 * Passes one registry to each level controller's own registration function.
 */
#include "game/levels/level_classes.h"

namespace rs::game {

void registerLevelClasses(engine::Registry& registry) {
  registerGameManager(registry);
  registerGameManager2(registry);
}

}  // namespace rs::game
