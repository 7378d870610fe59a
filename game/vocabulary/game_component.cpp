#include "game/vocabulary/game_component.h"

#include <string>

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

const engine::Settings& GameComponent::settings() const {
  if (const engine::Settings* provided = service<engine::Settings>()) return *provided;
  static const engine::Settings defaults;
  return defaults;
}

platform::Device& GameComponent::phone() const {
  if (platform::Device* provided = service<platform::Device>()) return *provided;
  static NoDevice none;
  return none;
}

}  // namespace rs::game
