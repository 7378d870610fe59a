/*
 * Remembers that a ball has touched an object, and describes that component and the on-screen ball
 * count to the registry.
 */
#include "game/field/counters.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void sayac::onCreate() {
  test = false;
  // Needs obje to be set by now, as it is used without a test.
  spawn = obje->getComponentShared<SpawnTop>();
}

void sayac::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kBall) test = true;
}

void registerCounters(engine::Registry& registry) {
  engine::registerClass<sayi>(registry, [](auto& b) { b.field("text", &sayi::text); });
  engine::registerClass<sayac>(
      registry, [](auto& b) { b.field("test", &sayac::test).field("obje", &sayac::obje); });
}

}  // namespace rs::game
