#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/vocabulary/store.h"
#include "platform/ads/advertising_manager.h"

namespace rs::game {

// The base of the game's components: what they reach of the engine beyond a
// plain component — the store, the running level, scene loads.
class GameComponent : public engine::Component {
 protected:
  Store store() const { return Store(world().prefs()); }
  // The world's advertising manager, through its class-level operations.
  platform::ads::Advertising& advertising() const {
    return worldState<platform::ads::Advertising>();
  }
  // The level number is the active scene's build index.
  int32_t levelNumber() const { return world().activeSceneIndex(); }
  void loadScene(int32_t index) const { world().loadScene(index); }
  void loadScene(const std::string& name) const { world().loadScene(name); }
  void startRoutine(engine::Routine r, const char* name) {
    world().startRoutine(*this, std::move(r), name);
  }
  using engine::Component::startRoutine;
};

}  // namespace rs::game
