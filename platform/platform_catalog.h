#pragma once

namespace rs::engine {
class Registry;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::platform {

// The platform's component classes (the advertising manager) and the
// settings of its services, for whoever assembles a run.
void registerPlatformClasses(engine::Registry& registry);
void declarePlatformSettings(engine::SettingsSchema& schema);

}  // namespace rs::platform
