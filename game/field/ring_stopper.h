#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// A ring stopper for the scene to bind to a control or an animation event;
// scenes know it as Extralar.
class Extralar final : public GameComponent {
  RS_COMPONENT(Extralar)
 public:
  // Stops the first ring of the scene.
  void halkadurdur();
};

}  // namespace rs::game
