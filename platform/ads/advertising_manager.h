#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "platform/ads/ad_service.h"

namespace rs::engine {
class Registry;
class Settings;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::platform::ads {

class AdvertisingManager;

// A world's advertising: the class-level operations of the game's one
// advertising manager, as the level controllers call them. Kept per world
// (a component reaches it with worldState<Advertising>()), so that two runs
// in one process each have their own manager. Each operation does nothing
// when the world has no manager, returns at once, and skips every request
// whose ad unit identifier is empty.
class Advertising : public std::enable_shared_from_this<Advertising> {
 public:
  void ShowBanner();
  void LoadInterstitial();
  void LoadRewardedVideo();
  // Shows the interstitial now if it is loaded, otherwise the moment it loads
  // within the next 2.5 s of real time; a later call replaces the wait.
  void ShowInterstitial();

  void HideBanner();
  void ShowRewardedVideo();
  bool IsInterstitialLoaded() const;
  bool IsRewardedVideoLoaded() const;

  // The manager that serves the operations, or nullptr.
  AdvertisingManager* current() const;

 private:
  friend class AdvertisingManager;
  std::weak_ptr<AdvertisingManager> manager_;
  // The rewarded video whose closing already asks for the next one: it is
  // shared and its handlers stay for good, so they are added once per video.
  std::weak_ptr<RewardedVideo> wiredVideo_;
};

// The game's one advertising manager: the first one created in a world
// survives scene loads and serves the whole run through the world's
// Advertising; a later copy removes its own object. Its ad unit identifiers, banner position and
// test flag default to the ads.* settings; a scene sets one by giving a
// non-empty text (for the test flag: by giving it at all).
class AdvertisingManager final : public engine::Component {
  RS_COMPONENT(AdvertisingManager)
 public:
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string bannerPosition;  // "top", "bottom", or empty for the setting
  std::optional<bool> test;

  void onCreate() override;

  // A bad ads.bannerPosition throws LoadError naming it.
  static void checkSettings(const engine::Settings& settings);

  static constexpr double kShowWaitSeconds = 2.5;
  static constexpr double kRequestDeadlineSeconds = 10.0;

 private:
  friend class Advertising;
  AdService* adService() const;
  AdRequest request() const { return {.test = effectiveTest_}; }
  void prepareBanner();
  void showBanner();
  void loadInterstitial(Advertising& advertising);
  void loadRewardedVideo(Advertising& advertising);
  void showInterstitial(Advertising& advertising);
  engine::Routine showWhenLoaded(uint64_t generation, double until);

  std::shared_ptr<Banner> banner_;
  std::shared_ptr<Interstitial> interstitial_;
  double requestDeadline_ = 0.0;
  uint64_t showGeneration_ = 0;
  BannerPosition effectivePosition_ = BannerPosition::Bottom;
  bool effectiveTest_ = false;
};

// The manager's settings (its ad units, the banner's place, the test flag)
// and its class, for the scenes.
void declareAdvertisingManagerSettings(engine::SettingsSchema& schema);
void registerAdvertisingManager(engine::Registry& registry);

}  // namespace rs::platform::ads
