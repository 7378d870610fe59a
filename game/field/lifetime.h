#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// Removes its object a set time after it was created: effects such as the
// explosion at a failure clean up after themselves.
class Lifetime final : public GameComponent {
  RS_COMPONENT(Lifetime)
 public:
  float seconds = 1.0f;
  void onCreate() override { destroy(gameObject(), seconds); }
};

}  // namespace rs::game
