/*
 * Gathers the registration functions of the progress classes behind one call that fills the given
 * registry.
 */
#include "game/progress/progress_classes.h"

namespace rs::game {

void registerProgressClasses(engine::Registry& registry) {
  registerLevelButtonLock(registry);
  registerLevelManagerNew(registry);
  registerLevelOpener(registry);
  registerLevelResult(registry);
  registerLevelSelectGui(registry);
  registerScoreStore(registry);
}

}  // namespace rs::game
