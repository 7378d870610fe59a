#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rs::platform::ads {

// What a request asks of the network. Test requests never count as real views.
struct AdRequest {
  bool test = false;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* formatName(AdFormat format);

enum class BannerPosition { Top, Bottom };
const char* positionName(BannerPosition position);
// "top" or "bottom"; anything else is nullopt.
std::optional<BannerPosition> parseBannerPosition(std::string_view text);

// A banner's size in density-independent pixels. A zero width spans the
// screen; a zero height lets the service pick one that suits the width.
struct AdSize {
  int32_t width = 0;
  int32_t height = 0;
  static constexpr AdSize fullWidth() { return {}; }
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

using AdHandler = std::function<void()>;
using AdFailureHandler = std::function<void(const std::string& reason)>;
using RewardHandler = std::function<void(const Reward& reward)>;

// Every event handler runs from AdService::pump on the frame loop, never from
// inside the call that caused it. Handlers are never removed: one added twice
// runs twice. They may outlive whoever added them, so a handler that reaches
// a component should hold it weakly.

class Banner {
 public:
  virtual ~Banner() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  // Takes the banner off the screen for good; later calls do nothing.
  virtual void destroy() = 0;
  // The size the service chose.
  virtual AdSize size() const = 0;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  // A shown interstitial is spent: it is no longer loaded.
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;

  virtual void onLoaded(AdHandler handler) = 0;
  virtual void onFailedToLoad(AdFailureHandler handler) = 0;
  virtual void onOpened(AdHandler handler) = 0;
  virtual void onClosed(AdHandler handler) = 0;
};

// The one rewarded-video object of the app, shared by everyone who shows one.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // A new load replaces whatever was loaded or loading.
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  virtual void onLoaded(AdHandler handler) = 0;
  virtual void onFailedToLoad(AdFailureHandler handler) = 0;
  virtual void onOpened(AdHandler handler) = 0;
  virtual void onStarted(AdHandler handler) = 0;
  // Raised whether or not the video ran to its end.
  virtual void onClosed(AdHandler handler) = 0;
  // Raised before "closed", and only when the video ran to its end.
  virtual void onRewarded(RewardHandler handler) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual std::shared_ptr<Banner> createBanner(const std::string& unitId, AdSize size,
                                               BannerPosition position) = 0;
  virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedVideo> rewardedVideo() = 0;

  // Completes what is due by this real time and delivers the queued events.
  // Called once a frame.
  virtual void pump(double realTimeSeconds) = 0;
  // A full-screen ad is on screen: the game below gets no input.
  virtual bool overlayActive() const = 0;
};

}  // namespace rs::platform::ads
