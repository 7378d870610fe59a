#include "game/services/analytics_startup.h"

#include "engine/scene/class_builder.h"
#include "game/services/service_classes.h"
#include "platform/analytics/analytics.h"

namespace rs::game {

using platform::analytics::Analytics;
using platform::analytics::DependencyStatus;

void AnalyticsStartup::onCreate() {
  Analytics* analytics = service<Analytics>();
  if (!analytics) return;
  // The service runs the continuation itself, so it is there when it runs; it
  // touches nothing of the game.
  analytics->checkAndFixDependencies([analytics](DependencyStatus) {
    (void)analytics->defaultApp();
    analytics->setCollectionEnabled(true);
  });
}

void registerAnalyticsStartup(engine::Registry& registry) {
  engine::registerClass<AnalyticsStartup>(registry, [](auto&) {});
}

}  // namespace rs::game
