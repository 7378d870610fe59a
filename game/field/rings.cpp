/*
 * Registers the three turners, which all take their speed field and turning from RingTurner.
 * Rotator alone adds `anime`, and its onCreate overwrites that field with the animator of its own
 * object.
 */
#include "game/field/rings.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"

namespace rs::game {

void Rotator::onCreate() {
  anime = gameObject().getComponentShared<engine::Animator>();
}

void registerRings(engine::Registry& registry) {
  engine::registerClass<Rotator>(registry, [](auto& b) {
    b.field("anime", &Rotator::anime).field("speed", &RingTurner::speed);
  });
  engine::registerClass<rotator2>(registry, [](auto& b) { b.field("speed", &RingTurner::speed); });
  engine::registerClass<rotatornegative>(registry,
                                         [](auto& b) { b.field("speed", &RingTurner::speed); });
}

}  // namespace rs::game
