#include "game/field/stick_pin.h"

#include <cmath>
#include <numbers>

#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"

namespace rs::game {

void StickPin::onFrame() {
  if (pin->activeSelf()) return;
  const Ball* ball = ball_.of(gameObject());
  if (!ball || !ball->temas) return;
  pointAwayFromHolder();
  pin->setActive(true);
}

// A ball may stick anywhere on a rim (balls that keep their place, balls
// flying down): the pin must stand out of the ring there, not hang into it.
void StickPin::pointAwayFromHolder() {
  const engine::Transform* holder = transform().parent();
  if (!holder) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec3 centre = holder->position();
  const float dx = at.x - centre.x;
  const float dy = at.y - centre.y;
  const float length = std::hypot(dx, dy);
  if (length < 1e-4f) return;
  engine::Transform& p = pin->transform;
  const engine::Vec3 offset = p.localPosition;
  const float reach = std::hypot(offset.x, offset.y);
  const float ux = dx / length;
  const float uy = dy / length;
  p.setRotation(std::atan2(ux, -uy) * 180.0f / std::numbers::pi_v<float>);
  p.setPosition({at.x + ux * reach, at.y + uy * reach, p.position().z});
}

void registerStickPin(engine::Registry& registry) {
  engine::registerClass<StickPin>(registry, [](auto& b) { b.field("pin", &StickPin::pin); });
}

}  // namespace rs::game
