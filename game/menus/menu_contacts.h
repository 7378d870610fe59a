#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// The menu scene's contact handler: the main circle shows the first of
// `Specs` and hides the rest, the outer circle hides the first, a "sound"
// object buzzes the device.
class anamenu final : public GameComponent {
  RS_COMPONENT(anamenu)
 public:
  std::vector<engine::Ref<engine::GameObject>> Specs;

  void onContactStart(engine::GameObject& other) override;
  static constexpr int32_t kVibrationMs = 15;
};

}  // namespace rs::game
