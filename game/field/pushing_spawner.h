#pragma once

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// Kicks its object back when hit: 1.5 units down almost at once, then an
// easing return to where it stood when it was created. Every hit runs its own
// motion; none is ever cut short.
class PushingSpawner final : public GameComponent {
  RS_COMPONENT(PushingSpawner)
 public:
  void onCreate() override;
  // Bound by the scene (a control or an animation event).
  void gotHit();

 private:
  engine::Routine Pushing();
  engine::Vec3 initialPos;
};

}  // namespace rs::game
