#pragma once

#include "engine/core/ref.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The one-line tip on the first level that uses a piece the player has not
// met: shown as the level starts and gone at the first tap, which launches
// as ever (the tip holds no ball back, so a level plays the same with it).
class TipCard final : public GameComponent {
  RS_COMPONENT(TipCard)
 public:
  engine::Ref<engine::GameObject> card;

  void onCreate() override;
  void onFrame() override;
};

}  // namespace rs::game
