#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A placeholder the scenes may carry: nothing when created.
class analitycs final : public GameComponent {
  RS_COMPONENT(analitycs)
 public:
  void onCreate() override {}
};

}  // namespace rs::game
