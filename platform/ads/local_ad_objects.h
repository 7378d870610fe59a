/*
 * Each concrete ad joins a public ad interface to the state in LocalAd and turns differently typed
 * callbacks into one handler type, listed per signal. Requests pass through the protected methods
 * to the service, which moves the status: a load makes it Loading, a later pump Loaded or Failed,
 * and a full-screen show makes it Shown. The handlers run from the service's pump, not from inside
 * a request.
 */
#pragma once

// The ad objects the local service hands out. Internal to the local service:
// they keep their state here and forward every request to the service, which
// traces it and queues the events.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/local_ad_service.h"

namespace rs::platform::ads {

// Must be owned by a shared_ptr: the service refers to shown and queued ads through
// weak_from_this, which would otherwise be empty, and their events would be dropped.
class LocalAd : public std::enable_shared_from_this<LocalAd> {
 public:
  // Closing does not leave Shown, so an ad needs a new load before it can be shown again.
  enum class Status { Idle, Loading, Loaded, Failed, Shown };
  using Handler = std::function<void(const AdEvent&)>;

  LocalAd(LocalAdService* owner, AdFormat kind, uint64_t number, std::string unit)
      : service(owner), format(kind), id(number), unitId(std::move(unit)) {}
  virtual ~LocalAd() = default;

  // Handlers pile up in the order added and none is removed; adding one twice runs it twice per
  // event.
  void add(AdSignal signal, Handler handler) {
    handlers[static_cast<size_t>(signal)].push_back(std::move(handler));
  }
  void addPlain(AdSignal signal, AdHandler h) {
    add(signal, [fn = std::move(h)](const AdEvent&) { fn(); });
  }
  void addFailure(AdFailureHandler h) {
    add(AdSignal::FailedToLoad, [fn = std::move(h)](const AdEvent& e) { fn(e.reason); });
  }
  void addReward(RewardHandler h) {
    add(AdSignal::Rewarded, [fn = std::move(h)](const AdEvent& e) { fn(e.reward); });
  }
  const std::vector<Handler>& handlersOf(AdSignal signal) const {
    return handlers[static_cast<size_t>(signal)];
  }

  // Null once the service has gone: every request then does nothing.
  LocalAdService* service;
  const AdFormat format;
  const uint64_t id;
  std::string unitId;
  Status status = Status::Idle;
  // On the service's clock, and read only while Loading; loadNumber orders loads due at the same
  // time.
  double loadDue = 0.0;
  uint64_t loadNumber = 0;
  bool visible = false;  // banners
  bool destroyed = false;
  AdSize chosenSize;
  BannerPosition position = BannerPosition::Bottom;

 protected:
  void load(const AdRequest& request) {
    if (service) service->requestLoad(*this, request);
  }
  void show() {
    if (service) service->requestShow(*this);
  }
  void setVisible(bool v) {
    if (service) service->requestVisible(*this, v);
  }
  void destroy() {
    if (service) service->requestDestroy(*this);
  }

 private:
  // Indexed by AdSignal, so the length must match its six values.
  std::array<std::vector<Handler>, 6> handlers;
};

class LocalBanner final : public Banner, public LocalAd {
 public:
  using LocalAd::LocalAd;
  void load(const AdRequest& request) override { LocalAd::load(request); }
  // Only sets the flag, so a banner may be shown before it has loaded; it appears once both hold.
  void show() override { setVisible(true); }
  void hide() override { setVisible(false); }
  void destroy() override { LocalAd::destroy(); }
  AdSize size() const override { return chosenSize; }
};

class LocalInterstitial final : public Interstitial, public LocalAd {
 public:
  using LocalAd::LocalAd;
  void load(const AdRequest& request) override { LocalAd::load(request); }
  // Destroying leaves status as it was, hence the second test.
  bool isLoaded() const override { return status == Status::Loaded && !destroyed; }
  void show() override { LocalAd::show(); }
  void destroy() override { LocalAd::destroy(); }

  void onLoaded(AdHandler h) override { addPlain(AdSignal::Loaded, std::move(h)); }
  void onFailedToLoad(AdFailureHandler h) override { addFailure(std::move(h)); }
  void onOpened(AdHandler h) override { addPlain(AdSignal::Opened, std::move(h)); }
  void onClosed(AdHandler h) override { addPlain(AdSignal::Closed, std::move(h)); }
};

class LocalRewardedVideo final : public RewardedVideo, public LocalAd {
 public:
  using LocalAd::LocalAd;
  void load(const AdRequest& request, const std::string& unit) override {
    // Checked first so that unitId stays unchanged once the service has gone.
    if (!service) return;
    unitId = unit;
    LocalAd::load(request);
  }
  bool isLoaded() const override { return status == Status::Loaded; }
  void show() override { LocalAd::show(); }

  void onLoaded(AdHandler h) override { addPlain(AdSignal::Loaded, std::move(h)); }
  void onFailedToLoad(AdFailureHandler h) override { addFailure(std::move(h)); }
  void onOpened(AdHandler h) override { addPlain(AdSignal::Opened, std::move(h)); }
  void onStarted(AdHandler h) override { addPlain(AdSignal::Started, std::move(h)); }
  void onClosed(AdHandler h) override { addPlain(AdSignal::Closed, std::move(h)); }
  void onRewarded(RewardHandler h) override { addReward(std::move(h)); }
};

}  // namespace rs::platform::ads
