/*
 * Gathers the per-file registration and settings functions into two entry points. A new service
 * class or setting takes effect through these only once its function is added to the matching
 * list.
 */
#include "game/services/service_classes.h"

namespace rs::game {

void registerServiceClasses(engine::Registry& registry) {
  registerAnalyticsStartup(registry);
  registerContinueRelay(registry);
  registerLevelLog(registry);
  registerPlaceholders(registry);
  registerPlayGameScript(registry);
  registerReward(registry);
  registerRewardedContinue(registry);
  registerRewardedTimedContinue(registry);
}

void declareServiceSettings(engine::SettingsSchema& schema) {
  declareContinueAdSettings(schema);
  declarePlayGameScriptSettings(schema);
  declareGameServiceIdSettings(schema);
}

}  // namespace rs::game
