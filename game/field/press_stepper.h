#pragma once

#include "engine/core/ref.h"
#include "engine/physics/colliders.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A body that steps upwards once for every press of the pointer button;
// scenes know it as Topates.
class Topates final : public GameComponent {
  RS_COMPONENT(Topates)
 public:
  engine::Ref<engine::Rigidbody2D> rigid;
  float speed = 0.0f;  // world units per second
  void onFrame() override;

 private:
  bool temas = false;  // nothing sets it: the body always answers a press
};

}  // namespace rs::game
