/*
 * Passes the engine's registry and settings schema on to the ads, analytics and game service
 * modules, so that whoever assembles a run needs two calls and no knowledge of the services behind
 * them.
 */
#include "platform/platform_catalog.h"

#include "platform/ads/ad_config.h"
#include "platform/ads/advertising_manager.h"
#include "platform/analytics/local_analytics.h"
#include "platform/gameservice/local_game_service.h"

namespace rs::platform {

void registerPlatformClasses(engine::Registry& registry) {
  ads::registerAdvertisingManager(registry);
}

void declarePlatformSettings(engine::SettingsSchema& schema) {
  ads::declareAdvertisingManagerSettings(schema);
  ads::declareLocalAdSettings(schema);
  analytics::declareAnalyticsSettings(schema);
  gameservice::declareGameServiceSettings(schema);
}

}  // namespace rs::platform
