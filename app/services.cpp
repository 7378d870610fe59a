#include "app/services.h"

#include "engine/media/gui.h"
#include "platform/ads/ad_directives.h"
#include "platform/ads/advertising_manager.h"
#include "platform/ads/local_ad_service.h"

namespace rs::app {

Services::Services(engine::World& world, engine::Settings& settings)
    : world_(world), settings_(settings) {
  platform::ads::AdvertisingManager::checkSettings(settings_);
  ads_ = std::make_unique<platform::ads::LocalAdService>(
      world_.trace(), platform::ads::LocalAdConfig::fromSettings(settings_));
  world_.provide<platform::ads::AdService>(ads_.get());
}

Services::~Services() = default;

std::map<std::string, engine::Directive> Services::directives() {
  return {{platform::ads::kAdVerb, platform::ads::adDirective(*ads_)}};
}

void Services::pump() {
  ads_->pump(world_.realTime());
  if (ads_->overlayActive()) {
    engine::InputState& input = world_.input();
    input.usePressed = false;
    for (bool& pressed : input.pointerPressed) pressed = false;
    world_.gui().clearPresses();
  }
}

}  // namespace rs::app
