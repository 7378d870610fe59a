#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A placeholder the scenes may carry: it does nothing.
class banner final : public GameComponent {
  RS_COMPONENT(banner)
};

}  // namespace rs::game
