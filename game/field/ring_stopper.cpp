#include "game/field/ring_stopper.h"

#include "engine/scene/class_builder.h"
#include "game/field/rings.h"

namespace rs::game {

void Extralar::halkadurdur() {
  findObjectOfType<Rotator>().speed = 0.0f;
}

namespace {
const bool registered = engine::registerClass<Extralar>(
    [](auto& b) { b.operation("halkadurdur", &Extralar::halkadurdur); });
}  // namespace

}  // namespace rs::game
