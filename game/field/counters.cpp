#include "game/field/counters.h"

#include "engine/scene/class_builder.h"
#include "game/vocabulary/names.h"

namespace rs::game {

void sayac::onCreate() {
  test = false;
  spawn = obje->getComponentShared<SpawnTop>();
}

void sayac::onContactStart(engine::GameObject& other) {
  if (other.tag == tag::kBall) test = true;
}

namespace {
const bool registered =
    engine::registerClass<sayi>([](auto& b) { b.field("text", &sayi::text); }) &&
    engine::registerClass<sayac>(
        [](auto& b) { b.field("test", &sayac::test).field("obje", &sayac::obje); });
}  // namespace

}  // namespace rs::game
