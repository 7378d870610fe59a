#pragma once

#include "engine/core/cached_component.h"
#include "engine/core/ref.h"
#include "game/field/balls.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// Shows a ball's pin once the ball has stuck. The pin is a forbidden surface:
// a later ball that meets it fails the level, which is the heart of the game.
// While the ball flies the pin stays off, so that balls in flight pass each other.
class StickPin final : public GameComponent {
  RS_COMPONENT(StickPin)
 public:
  engine::Ref<engine::GameObject> pin;
  void onFrame() override;

 private:
  void pointAwayFromHolder();
  engine::CachedComponent<Ball> ball_;
};

}  // namespace rs::game
