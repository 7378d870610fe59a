#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A placeholder the scenes may carry; its one operation does nothing.
class odullu final : public GameComponent {
  RS_COMPONENT(odullu)
 public:
  void Reklamac() {}
};

}  // namespace rs::game
