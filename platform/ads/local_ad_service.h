#pragma once

#include <cstdint>
#include <deque>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/trace/trace.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/ad_service.h"

namespace rs::platform::ads {

class LocalAd;
class LocalRewardedVideo;

enum class AdSignal { Loaded, FailedToLoad, Opened, Started, Closed, Rewarded };
const char* signalName(AdSignal signal);

// One event on its way to the handlers of an ad.
struct AdEvent {
  AdSignal signal = AdSignal::Loaded;
  std::string reason;    // failed to load
  Reward reward;         // rewarded
  bool watched = false;  // closed: whether it ran to its end
};

// How a shown full-screen ad ends when nobody closes it from the window.
enum class ShowOutcome { Watched, Closed };

// The full-screen ad on screen, for the window to draw.
struct OverlayView {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double seconds = 0.0;  // its whole length
  double secondsLeft = 0.0;
  std::string title;  // what the placeholder says it is
};

// A banner that is shown and has loaded, for the window to draw.
struct BannerView {
  std::string unitId;
  BannerPosition position = BannerPosition::Bottom;
  AdSize size;       // a zero width spans the screen
  std::string text;  // what the placeholder says it is
};

// The advertising service that works offline: every load completes after the
// configured time, filled or not as the fill says, and a shown interstitial or
// video is a full-screen overlay that ends by itself after its length (a video
// that gets there raises the reward) or when the window closes it. Every call
// and every delivered event goes to the trace as an "ad" event.
class LocalAdService final : public AdService {
 public:
  LocalAdService(engine::Trace& trace, LocalAdConfig config);
  // Where an error in a handler of the game is written (beside the trace's
  // "error" event): the world's error stream.
  void reportErrorsTo(std::ostream& out) { errors_ = &out; }
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  std::shared_ptr<Banner> createBanner(const std::string& unitId, AdSize size,
                                       BannerPosition position) override;
  std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedVideo> rewardedVideo() override;
  void pump(double realTimeSeconds) override;
  bool overlayActive() const override { return overlay().has_value(); }

  // For the window.
  std::optional<OverlayView> overlay() const;
  std::vector<BannerView> visibleBanners() const;
  // The player closed the overlay: it ends now, without a reward.
  void close();

  // Headless control (the "ad" lines of input scripts). The fill and the load
  // time apply to loads that complete, and are requested, from now on.
  void setFill(std::string fill);
  void setLoadSeconds(double seconds);
  // The next shown full-screen ad ends this way; several wait in order.
  void scriptNextShow(ShowOutcome outcome);
  const LocalAdConfig& config() const { return config_; }

 private:
  friend class LocalAd;
  struct Queued {
    std::weak_ptr<LocalAd> ad;
    AdEvent event;
  };
  struct Showing {
    std::weak_ptr<LocalAd> ad;
    double seconds = 0.0;
    double endsAt = 0.0;
    ShowOutcome outcome = ShowOutcome::Watched;
  };

  // What the ad objects ask of the service.
  void adopt(const std::shared_ptr<LocalAd>& ad);
  void requestLoad(LocalAd& ad, const AdRequest& request);
  void requestShow(LocalAd& ad);
  void requestVisible(LocalAd& ad, bool visible);
  void requestDestroy(LocalAd& ad);

  void completeLoads();
  void finishShow(bool watched);
  void queue(LocalAd& ad, AdEvent event);
  void deliver(const Queued& queued);
  engine::Trace::Fields describe(const LocalAd& ad, const char* key, const char* what) const;
  LocalAd* showingAd() const;

  engine::Trace& trace_;
  std::ostream* errors_ = &std::cerr;
  LocalAdConfig config_;
  std::vector<std::weak_ptr<LocalAd>> ads_;  // in creation order
  std::shared_ptr<LocalRewardedVideo> rewarded_;
  std::vector<Queued> queue_;
  std::deque<ShowOutcome> scripted_;
  std::optional<Showing> showing_;
  double now_ = 0.0;
  // No load completes before this: the earliest time a load was due when
  // the loads were last looked at, or was asked for since. A frame with no
  // load due looks at none of them.
  double firstLoadDue_ = std::numeric_limits<double>::infinity();
  uint64_t lastId_ = 0;
  uint64_t lastLoad_ = 0;
  int64_t loadsCompleted_ = 0;
  bool pumping_ = false;
};

}  // namespace rs::platform::ads
