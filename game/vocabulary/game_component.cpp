#include "game/vocabulary/game_component.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "platform/device/device.h"

namespace rs::game {

namespace {

class NoDevice final : public platform::Device {
 public:
  void vibrate(int32_t /*milliseconds*/) override {}
  void openLink(const std::string& /*address*/) override {}
};

}  // namespace

Store GameComponent::store() const {
  LevelKeys& level = worldState<LevelKeys>();
  return Store(prefs(), level.covers(activeSceneIndex()) ? &level : nullptr);
}

const engine::Settings& GameComponent::settings() const {
  if (const engine::Settings* provided = service<engine::Settings>()) return *provided;
  // Every run provides its settings (game::Session does); a world built by
  // hand without them fails the hook that reads one, like any lookup.
  throw engine::LookupError("no settings in this world");
}

platform::Device& GameComponent::phone() const {
  if (platform::Device* provided = service<platform::Device>()) return *provided;
  static NoDevice none;
  return none;
}

}  // namespace rs::game
