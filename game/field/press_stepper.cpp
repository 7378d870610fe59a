#include "game/field/press_stepper.h"

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"

namespace rs::game {

void Topates::onFrame() {
  // Only the frame in which the button goes down counts; holding it does not.
  if (temas || !input().pointerPressed[0]) return;
  rigid->movePosition(rigid->position() + engine::Vec2{0.0f, 1.0f} * speed * deltaTime());
}

void registerPressStepper(engine::Registry& registry) {
  engine::registerClass<Topates>(
      registry, [](auto& b) { b.field("rigid", &Topates::rigid).field("speed", &Topates::speed); });
}

}  // namespace rs::game
