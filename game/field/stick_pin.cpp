#include "game/field/stick_pin.h"

#include "engine/scene/class_builder.h"

namespace rs::game {

void StickPin::onFrame() {
  if (pin->activeSelf()) return;
  const Ball* ball = gameObject().getComponent<Ball>();
  if (ball && ball->temas) pin->setActive(true);
}

namespace {
const bool registered =
    engine::registerClass<StickPin>([](auto& b) { b.field("pin", &StickPin::pin); });
}

}  // namespace rs::game
