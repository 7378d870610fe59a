#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::platform::analytics {
class Analytics;
}

namespace rs::game {

// Logs the analytics service's standard level-start event when its object is
// created and the level-end event when it goes (its scene unloaded, its
// object or the component destroyed, or the run's end).
class LevelLog final : public GameComponent {
  RS_COMPONENT(LevelLog)
 public:
  // The engine has no removal hook: the component goes with its object, and
  // the services outlive every world's objects.
  ~LevelLog() override;
  void onCreate() override;

 private:
  platform::analytics::Analytics* analytics_ = nullptr;
};

}  // namespace rs::game
