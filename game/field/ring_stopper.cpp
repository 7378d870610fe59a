/*
 * Zeroes the speed of the Rotator it finds; the ring's onFrame still runs, but turns it by nothing
 * until speed changes.
 */
#include "game/field/ring_stopper.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/field/rings.h"

namespace rs::game {

void Extralar::halkadurdur() {
  findObjectOfType<Rotator>().speed = 0.0f;
}

void registerRingStopper(engine::Registry& registry) {
  engine::registerClass<Extralar>(
      registry, [](auto& b) { b.operation("halkadurdur", &Extralar::halkadurdur); });
}

}  // namespace rs::game
