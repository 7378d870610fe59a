#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A placeholder the scenes may carry: nothing when created, nothing each frame.
class analitiks final : public GameComponent {
  RS_COMPONENT(analitiks)
 public:
  void onCreate() override {}
  void onFrame() override {}
};

}  // namespace rs::game
