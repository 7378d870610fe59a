#pragma once

#include "game/vocabulary/game_component.h"

namespace rs::game {

// Starts the analytics service: checks its dependencies and, once that is
// done, whatever the outcome, switches collection on for the default app.
class AnalyticsStartup final : public GameComponent {
  RS_COMPONENT(AnalyticsStartup)
 public:
  void onCreate() override;
};

}  // namespace rs::game
