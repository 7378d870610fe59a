/*
 * Assembles the class registry and the settings schema in layers: engine, then platform, then
 * game, whose part is split among the game's folders. A class added later to one registry does not
 * appear in another, since each call builds its own.
 */
#include "game/session/catalog.h"

#include "engine/scene/registry.h"
#include "engine/settings/settings_schema.h"
#include "game/field/field_classes.h"
#include "game/levels/level_classes.h"
#include "game/menus/menu_classes.h"
#include "game/progress/progress_classes.h"
#include "game/services/service_classes.h"
#include "platform/platform_catalog.h"

namespace rs::game {

void registerGameClasses(engine::Registry& registry) {
  // A new folder of components needs its call here, or scenes cannot name its classes.
  registerFieldClasses(registry);
  registerProgressClasses(registry);
  registerLevelClasses(registry);
  registerServiceClasses(registry);
  registerMenuClasses(registry);
}

void declareGameSettings(engine::SettingsSchema& schema) {
  // Only these two folders declare settings here; one from another folder needs its own call.
  declareServiceSettings(schema);
  declareMenuSettings(schema);
}

std::shared_ptr<engine::Registry> allClasses() {
  auto registry = engine::Registry::withEngineClasses();
  platform::registerPlatformClasses(*registry);
  registerGameClasses(*registry);
  return registry;
}

std::shared_ptr<engine::SettingsSchema> allSettings() {
  auto schema = std::make_shared<engine::SettingsSchema>();
  engine::declareEngineSettings(*schema);
  platform::declarePlatformSettings(*schema);
  declareGameSettings(*schema);
  return schema;
}

}  // namespace rs::game
