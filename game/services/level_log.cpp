#include "game/services/level_log.h"

#include "engine/scene/class_builder.h"
#include "platform/analytics/analytics.h"

namespace rs::game {

using platform::analytics::Analytics;

LevelLog::~LevelLog() {
  // Copies built only to check a scene were never created: they log nothing.
  if (analytics_) analytics_->logEvent(platform::analytics::kEventLevelEnd);
}

void LevelLog::onCreate() {
  analytics_ = world().service<Analytics>();
  if (analytics_) analytics_->logEvent(platform::analytics::kEventLevelStart);
}

namespace {
const bool kRegistered = engine::registerClass<LevelLog>([](auto&) {});
}  // namespace

}  // namespace rs::game
