#pragma once

#include "engine/core/ref.h"
#include "engine/media/animator.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// Turns its object about the axis perpendicular to the field by `speed`
// degrees per second; a positive speed turns counter-clockwise.
class RingTurner : public GameComponent {
 public:
  float speed = 100.0f;
  void onFrame() override { transform().rotate(speed * deltaTime()); }
};

// The ring the balls and level controllers know: it receives speed changes and
// the ring triggers on its own animation controller.
class Rotator final : public RingTurner {
  RS_COMPONENT(Rotator)
 public:
  engine::Ref<engine::Animator> anime;
  void onCreate() override;
};

// Plain turners: nothing finds them as rings, so nothing changes their speed.
class rotator2 final : public RingTurner {
  RS_COMPONENT(rotator2)
};

class rotatornegative final : public RingTurner {
  RS_COMPONENT(rotatornegative)
};

}  // namespace rs::game
