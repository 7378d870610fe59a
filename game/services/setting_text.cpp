/*
 * Reads a text setting through the world's Settings service; the fallback stands in for a missing
 * service, not for an empty text.
 */
#include "game/services/setting_text.h"

#include "engine/core/world.h"
#include "engine/settings/settings.h"

namespace rs::game {

std::string settingText(const engine::World& world, const std::string& key,
                        const std::string& fallback) {
  const engine::Settings* settings = world.service<engine::Settings>();
  return settings ? settings->getText(key) : fallback;
}

}  // namespace rs::game
