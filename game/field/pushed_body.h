#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

// A test body pushed rightwards while "w" is held. Reaching the object named
// "Cube" records the level's result: the next level opens and this level's
// grade rises to `puan` + 1 stars' worth, never down. Scenes know it as Oyun.
class Oyun final : public GameComponent {
  RS_COMPONENT(Oyun)
 public:
  int32_t puan = 0;  // stars earned: 1, 2 or 3
  void onFrame() override;
  void onCollisionStart3D(engine::GameObject& other) override;
};

// The level number that a scene name spells as a whole number, if it does.
std::optional<int32_t> levelOfSceneName(std::string_view name);

}  // namespace rs::game
