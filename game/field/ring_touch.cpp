/*
 * Latches `degdi` when a contact starts with an object tagged tag::kCatch; other tags leave it as
 * it was, and scenes can set it as a field.
 */
#include "game/field/ring_touch.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void halkakodlari::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kCatch) degdi = true;
}

void registerRingTouch(engine::Registry& registry) {
  engine::registerClass<halkakodlari>(registry,
                                      [](auto& b) { b.field("degdi", &halkakodlari::degdi); });
}

}  // namespace rs::game
