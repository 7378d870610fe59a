#include "game/field/rings.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

void Rotator::onCreate() {
  anime = gameObject().getComponentShared<engine::Animator>();
}

namespace {
const bool registered =
    engine::registerClass<Rotator>(
        [](auto& b) { b.field("anime", &Rotator::anime).field("speed", &RingTurner::speed); }) &&
    engine::registerClass<rotator2>([](auto& b) { b.field("speed", &RingTurner::speed); }) &&
    engine::registerClass<rotatornegative>([](auto& b) { b.field("speed", &RingTurner::speed); });
}  // namespace

}  // namespace rs::game
