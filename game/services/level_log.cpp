#include "game/services/level_log.h"

#include "engine/scene/class_builder.h"
#include "game/services/service_classes.h"
#include "platform/analytics/analytics.h"

namespace rs::game {

using platform::analytics::Analytics;

LevelLog::~LevelLog() {
  // Copies built only to check a scene were never created: they log nothing.
  if (analytics_) analytics_->logEvent(platform::analytics::kEventLevelEnd);
}

void LevelLog::onCreate() {
  analytics_ = service<Analytics>();
  if (analytics_) analytics_->logEvent(platform::analytics::kEventLevelStart);
}

void registerLevelLog(engine::Registry& registry) {
  engine::registerClass<LevelLog>(registry, [](auto&) {});
}

}  // namespace rs::game
