// Leaving: until every run's assembly passes its own registry and settings
// schema, the classes and settings of the whole game go into the
// process-wide ones that scene loading and a Settings made without a schema
// still reach. Remove this file in the same change that takes those away.
#include "engine/scene/registry.h"
#include "engine/settings/settings_schema.h"
#include "game/catalog.h"
#include "platform/platform_catalog.h"

namespace rs::game {
namespace {
[[maybe_unused]] const bool kBridged = [] {
  platform::registerPlatformClasses(engine::Registry::instance());
  registerGameClasses(engine::Registry::instance());
  engine::SettingsSchema::setProcessDefault(
      []() -> std::shared_ptr<const engine::SettingsSchema> { return allSettings(); });
  return true;
}();
}  // namespace
}  // namespace rs::game
