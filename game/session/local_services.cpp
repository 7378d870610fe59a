/*
 * Builds the run's local ad, game, analytics and device services and hands the world plain
 * pointers to them, while ownership stays here. The ad and game-service settings are checked
 * before the service that uses them is made, so a wrong one throws first. During the run, pump
 * belongs in each frame after the input is gathered, since it both advances the services and takes
 * presses away from the game.
 */
#include "game/session/local_services.h"

#include <filesystem>
#include <ostream>

#include "engine/core/gui.h"
#include "game/services/service_settings.h"
#include "platform/ads/ad_directives.h"
#include "platform/ads/advertising_manager.h"
#include "platform/ads/local_ad_service.h"
#include "platform/analytics/local_analytics.h"
#include "platform/device/local_device.h"
#include "platform/gameservice/local_game_service.h"

namespace rs::game {

namespace {

// The services' own files sit beside the save file: "save.db" gets
// "save.gameservice.json" and "save.analytics.jsonl". No file without one.
std::filesystem::path besideSaveFile(engine::World& world, const char* suffix) {
  const std::filesystem::path& save = world.prefs().store().path();
  // A store without a file gives an empty path, which the constructor passes on as the state or
  // log file.
  if (save.empty()) return {};
  // stem drops the last extension only: "runs/my.save.db" gives "runs/my.save.gameservice.json".
  return save.parent_path() / (save.stem().string() + suffix);
}

}  // namespace

LocalServices::LocalServices(engine::World& world, engine::Settings& settings) : world_(world) {
  // Where the run's errors go: the window's stderr, or what a tool or test says.
  std::ostream& errors = *world_.options().errors;
  // Holds the stream by reference, so the stream must outlive any service that keeps this
  // function.
  auto warn = [&errors](const std::string& message) { errors << "ringshot: " << message << '\n'; };
  platform::ads::AdvertisingManager::checkSettings(settings);
  ads_ = std::make_unique<platform::ads::LocalAdService>(
      world_.trace(),
      platform::ads::LocalAdConfig::fromSettings(settings, !world_.options().simulatedRealTime));
  ads_->reportErrorsTo(errors);
  world_.provide<platform::ads::AdService>(ads_.get());
  checkServiceSettings(settings);
  auto gameService = platform::gameservice::LocalGameServiceConfig::fromSettings(settings);
  // The path follows the save file and is not read from the settings, so it is filled in before
  // the config is moved away.
  gameService.stateFile = besideSaveFile(world_, ".gameservice.json");
  gameService_ = std::make_unique<platform::gameservice::LocalGameService>(
      world_.trace(), std::move(gameService), warn);
  gameService_->reportErrorsTo(errors);
  world_.provide<platform::gameservice::GameService>(gameService_.get());
  auto analytics = platform::analytics::LocalAnalyticsConfig::fromSettings(settings);
  analytics.logFile = besideSaveFile(world_, ".analytics.jsonl");
  analytics_ = std::make_unique<platform::analytics::LocalAnalytics>(world_.trace(),
                                                                     std::move(analytics), warn);
  analytics_->reportErrorsTo(errors);
  world_.provide<platform::analytics::Analytics>(analytics_.get());
  // A window run opens the menu's links with the desktop's opener; a headless
  // run (tests, tools) records them only.
  device_ = std::make_unique<platform::LocalDevice>(
      world_, world_.options().simulatedRealTime ? std::string()
                                                 : platform::LocalDevice::userOpener());
  world_.provide<platform::Device>(device_.get());
}

// Defined here, where the service types are complete: the header only forward-declares them, and
// unique_ptr needs the whole type to delete it.
LocalServices::~LocalServices() = default;

std::map<std::string, engine::Directive> LocalServices::directives() {
  return {{platform::ads::kAdVerb, platform::ads::adDirective(*ads_)}};
}

void LocalServices::pump() {
  ads_->pump(world_.realTime());
  gameService_->pump();
  analytics_->pump(world_.realTime());
  // Asked after the pumping, so an ad that opens or closes in this very call already counts.
  // Presses are dropped from both the input state and the GUI, including those the script fed
  // earlier in the frame.
  if (ads_->overlayActive()) {
    engine::InputState& input = world_.input();
    input.usePressed = false;
    for (bool& pressed : input.pointerPressed) pressed = false;
    world_.gui().clearPresses();
  }
}

}  // namespace rs::game
