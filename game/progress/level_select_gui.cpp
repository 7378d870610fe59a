/*
 * Registers gui with an empty description, as it has no fields or operations to bind.
 */
#include "game/progress/level_select_gui.h"

#include "engine/scene/class_builder.h"
#include "game/progress/progress_classes.h"

namespace rs::game {

void registerLevelSelectGui(engine::Registry& registry) {
  engine::registerClass<gui>(registry, [](auto&) {});
}

}  // namespace rs::game
