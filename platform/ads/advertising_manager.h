#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "platform/ads/ad_service.h"

namespace rs::engine {
class Settings;
}

namespace rs::platform::ads {

// The game's one advertising manager: the first one created survives scene
// loads and serves the whole run through the class-level operations; a later
// copy removes its own object. Its ad unit identifiers, banner position and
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

  ~AdvertisingManager() override;
  void onCreate() override;

  // Each does nothing when there is no advertising manager, returns at once,
  // and skips every request whose ad unit identifier is empty.
  static void ShowBanner();
  static void LoadInterstitial();
  static void LoadRewardedVideo();
  // Shows the interstitial now if it is loaded, otherwise the moment it loads
  // within the next 2.5 s of real time; a later call replaces the wait.
  static void ShowInterstitial();

  static void HideBanner();
  static void ShowRewardedVideo();
  static bool IsInterstitialLoaded();
  static bool IsRewardedVideoLoaded();

  // The manager that serves the operations, or nullptr.
  static AdvertisingManager* current();
  // A bad ads.bannerPosition throws LoadError naming it.
  static void checkSettings(const engine::Settings& settings);

  static constexpr double kShowWaitSeconds = 2.5;
  static constexpr double kRequestDeadlineSeconds = 10.0;

 private:
  AdService* service() const;
  AdRequest request() const { return {.test = effectiveTest_}; }
  void prepareBanner();
  engine::Routine showWhenLoaded(uint64_t generation, double until);

  static AdvertisingManager* current_;
  // The rewarded video whose closing already asks for the next one: it is
  // shared and its handlers stay for good, so they are added once per video.
  static std::weak_ptr<RewardedVideo> wiredVideo_;

  std::shared_ptr<Banner> banner_;
  std::shared_ptr<Interstitial> interstitial_;
  double requestDeadline_ = 0.0;
  uint64_t showGeneration_ = 0;
  BannerPosition effectivePosition_ = BannerPosition::Bottom;
  bool effectiveTest_ = false;
};

}  // namespace rs::platform::ads
