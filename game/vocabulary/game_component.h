#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/vocabulary/store.h"
#include "platform/ads/advertising_manager.h"

namespace rs::engine {
class Settings;
}
namespace rs::platform {
class Device;
}

namespace rs::game {

// The base of the game's components: what they reach of the engine beyond a
// plain component — the store, advertising, the running level, the run's
// settings and the phone's own services.
class GameComponent : public engine::Component {
 protected:
  // The save's keys, or a daily or endless level's own while one plays (LevelKeys).
  Store store() const;
  // The world's advertising manager, through its class-level operations.
  platform::ads::Advertising& advertising() const {
    return worldState<platform::ads::Advertising>();
  }
  // The level number is the active scene's build index.
  int32_t levelNumber() const { return activeSceneIndex(); }
  // The settings of the run; throws LookupError in a world without them.
  const engine::Settings& settings() const;
  // Vibration and links; a world without a device does neither.
  platform::Device& phone() const;
};

}  // namespace rs::game
