/*
 * Registers Lifetime with its one scene field, `seconds`, which onCreate reads once to schedule
 * the object's removal.
 */
#include "game/field/lifetime.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"

namespace rs::game {

void registerLifetime(engine::Registry& registry) {
  engine::registerClass<Lifetime>(registry,
                                  [](auto& b) { b.field("seconds", &Lifetime::seconds); });
}

}  // namespace rs::game
