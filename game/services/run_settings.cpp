/*
 * Looks up the world's settings on every call, falling back to one shared default instance.
 */
#include "game/services/run_settings.h"

#include "engine/core/world.h"
#include "engine/settings/settings.h"

namespace rs::game {

const engine::Settings& runSettings(const engine::World& world) {
  if (const engine::Settings* provided = world.service<engine::Settings>()) return *provided;
  // Static because a reference to it is returned and must outlive the call.
  static const engine::Settings defaults;
  return defaults;
}

}  // namespace rs::game
