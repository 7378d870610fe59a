#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// Remembers that its object has touched a ring's catching surface; never
// forgets. Scenes know it as halkakodlari.
class halkakodlari final : public GameComponent {
  RS_COMPONENT(halkakodlari)
 public:
  bool degdi = false;
  void onContactStart(engine::GameObject& other) override;
};

}  // namespace rs::game
