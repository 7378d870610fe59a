/*
 * Creates the local advertising, game service, analytics and device objects and registers each
 * with the world under its abstract interface, which is how the game reaches them. The constructor
 * reads the settings, and places the state and log files by the save file's path. After that,
 * pump() is the per-frame step: it lets the services deliver their events and then withholds
 * presses while an ad covers the screen. The world is given plain pointers, so this object must
 * live as long as the game uses them.
 */
#include "app/services.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "engine/core/gui.h"
#include "game/services/service_settings.h"
#include "platform/ads/ad_directives.h"
#include "platform/ads/advertising_manager.h"
#include "platform/ads/local_ad_service.h"
#include "platform/analytics/local_analytics.h"
#include "platform/device/local_device.h"
#include "platform/gameservice/local_game_service.h"

namespace rs::app {

namespace {

namespace ads = platform::ads;

// The full-screen ad as the window draws it; the player may close it at any time.
class AdOverlay final : public render::OverlayView {
 public:
  explicit AdOverlay(ads::LocalAdService& service) : ads_(service) {}
  bool active() const override { return ads_.overlayActive(); }
  std::string title() const override {
    const auto o = ads_.overlay();
    // The service may have no overlay at the moment of the call, so the title is then empty, as
    // secondsLeft() is then 0.
    if (!o) return {};
    return o->format == ads::AdFormat::Rewarded ? "Rewarded video: watch to the end"
                                                : "Advertisement";
  }
  float secondsLeft() const override {
    const auto o = ads_.overlay();
    return o ? static_cast<float>(o->secondsLeft) : 0.0f;
  }
  bool closable() const override { return true; }
  void close() override { ads_.close(); }

 private:
  ads::LocalAdService& ads_;
};

// The banner strip at one edge: shown while a banner there is shown and loaded.
class AdBanner final : public render::BannerView {
 public:
  AdBanner(ads::LocalAdService& service, ads::BannerPosition at) : ads_(service), at_(at) {}
  bool visible() const override { return banner().has_value(); }
  render::BannerPosition position() const override {
    return at_ == ads::BannerPosition::Top ? render::BannerPosition::Top
                                           : render::BannerPosition::Bottom;
  }
  std::string text() const override {
    const auto b = banner();
    return b ? "Ad: " + b->unitId : std::string();
  }

 private:
  // Looks the banner up afresh on each call and returns a copy of the first one at this edge, so
  // visible() and text() follow the service without any state here.
  std::optional<ads::BannerView> banner() const {
    for (const auto& b : ads_.visibleBanners()) {
      if (b.position == at_) return b;
    }
    return std::nullopt;
  }
  ads::LocalAdService& ads_;
  ads::BannerPosition at_;
};

// The services' own files sit beside the save file: "save.db" gets
// "save.gameservice.json" and "save.analytics.jsonl". No file without one.
std::filesystem::path besideSaveFile(engine::World& world, const char* suffix) {
  // Only the last extension is dropped: "my.save.db" gives "my.save.analytics.jsonl". A store
  // without a file has an empty path, which is passed on as empty so that no stray file is named
  // after the suffix alone.
  const std::filesystem::path& save = world.prefs().store().path();
  if (save.empty()) return {};
  return save.parent_path() / (save.stem().string() + suffix);
}

void warn(const std::string& message) {
  std::cerr << "ringshot: " << message << '\n';
}

}  // namespace

Services::Services(engine::World& world, engine::Settings& settings)
    : world_(world), settings_(settings) {
  // The settings are checked before the service is built from them, so a wrong one throws before
  // the ad service is registered with the world.
  platform::ads::AdvertisingManager::checkSettings(settings_);
  ads_ = std::make_unique<platform::ads::LocalAdService>(
      world_.trace(), platform::ads::LocalAdConfig::fromSettings(settings_));
  world_.provide<platform::ads::AdService>(ads_.get());
  game::checkServiceSettings(settings_);
  auto gameService = platform::gameservice::LocalGameServiceConfig::fromSettings(settings_);
  // Set after fromSettings(), so the path always follows the save file, whatever the settings
  // gave. The same holds for the analytics log below.
  gameService.stateFile = besideSaveFile(world_, ".gameservice.json");
  gameService_ = std::make_unique<platform::gameservice::LocalGameService>(
      world_.trace(), std::move(gameService), warn);
  world_.provide<platform::gameservice::GameService>(gameService_.get());
  auto analytics = platform::analytics::LocalAnalyticsConfig::fromSettings(settings_);
  analytics.logFile = besideSaveFile(world_, ".analytics.jsonl");
  analytics_ = std::make_unique<platform::analytics::LocalAnalytics>(world_.trace(),
                                                                     std::move(analytics), warn);
  world_.provide<platform::analytics::Analytics>(analytics_.get());
  // A window run opens the menu's links with the desktop's opener; a headless
  // run (tests, tools) records them only.
  device_ = std::make_unique<platform::LocalDevice>(
      world_, world_.options().simulatedRealTime ? std::string()
                                                 : settings_.getText(platform::kLinkOpenerSetting));
  // Registered for headless runs too: there the opener is an empty string, so the game still finds
  // a device.
  world_.provide<platform::Device>(device_.get());
  // The views hold references to *ads_, so they are made after it. They are also declared after it
  // in the class, which means they are destroyed first.
  adOverlay_ = std::make_unique<AdOverlay>(*ads_);
  for (auto at : {platform::ads::BannerPosition::Top, platform::ads::BannerPosition::Bottom}) {
    adBanners_.push_back(std::make_unique<AdBanner>(*ads_, at));
  }
}

// Defined here because the header only forward-declares the service classes, and unique_ptr needs
// the complete types to delete them.
Services::~Services() = default;

std::map<std::string, engine::Directive> Services::directives() {
  return {{platform::ads::kAdVerb, platform::ads::adDirective(*ads_)}};
}

// The pointers are borrowed; this object keeps ownership of the views.
render::ScreenLayers Services::screenLayers() {
  render::ScreenLayers layers;
  layers.overlays.push_back(adOverlay_.get());
  for (const auto& b : adBanners_) layers.banners.push_back(b.get());
  return layers;
}

// The ad service goes first and the overlay test last, so an ad that opens or closes during this
// pump already counts for this frame's input. Call it before the game reads the input, or the
// presses are cleared too late.
void Services::pump() {
  ads_->pump(world_.realTime());
  gameService_->pump();
  analytics_->pump(world_.realTime());
  if (ads_->overlayActive()) {
    engine::InputState& input = world_.input();
    // Only presses are cleared, both in the input state and in the GUI, which keeps its own;
    // clearing one alone would let a tap on the ad reach the game through the other.
    input.usePressed = false;
    for (bool& pressed : input.pointerPressed) pressed = false;
    world_.gui().clearPresses();
  }
}

}  // namespace rs::app
