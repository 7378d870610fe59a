/*
 * Registers component classes that have no behaviour of their own. Only odullu binds an operation;
 * the others pass an empty builder callback, so they expose none by name.
 */
#include "game/services/placeholders.h"

#include "engine/scene/class_builder.h"
#include "game/services/service_classes.h"

namespace rs::game {

void registerPlaceholders(engine::Registry& registry) {
  engine::registerClass<analitiks>(registry, [](auto&) {});
  engine::registerClass<analitycs>(registry, [](auto&) {});
  engine::registerClass<banner>(registry, [](auto&) {});
  engine::registerClass<odullu>(registry,
                                [](auto& b) { b.operation("Reklamac", &odullu::Reklamac); });
}

}  // namespace rs::game
