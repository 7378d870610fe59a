#pragma once

// An advertising service whose shared rewarded video the test drives: it
// records loads and shows, and raises closed and rewarded events with any
// reward when the test says, from the frame loop like the real one.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

namespace rs::test {

namespace ads = platform::ads;

class FakeRewardedVideo final : public ads::RewardedVideo {
 public:
  std::vector<std::string> loads;  // unit identifiers, in order
  std::vector<ads::AdRequest> requests;
  int shows = 0;
  bool loaded = false;

  void load(const ads::AdRequest& request, const std::string& unitId) override {
    loads.push_back(unitId);
    requests.push_back(request);
  }
  bool isLoaded() const override { return loaded; }
  void show() override { ++shows; }
  void onLoaded(ads::AdHandler) override {}
  void onFailedToLoad(ads::AdFailureHandler) override {}
  void onOpened(ads::AdHandler) override {}
  void onStarted(ads::AdHandler) override {}
  void onClosed(ads::AdHandler h) override { closed.push_back(std::move(h)); }
  void onRewarded(ads::RewardHandler h) override { rewarded.push_back(std::move(h)); }

  // Handlers may add handlers: each event runs those there when it began.
  void raiseRewarded(const ads::Reward& reward) {
    const auto now = rewarded;
    for (const auto& h : now) h(reward);
  }
  void raiseClosed() {
    const auto now = closed;
    for (const auto& h : now) h();
  }

  std::vector<ads::AdHandler> closed;
  std::vector<ads::RewardHandler> rewarded;
};

class FakeBanner final : public ads::Banner {
 public:
  void load(const ads::AdRequest&) override {}
  void show() override {}
  void hide() override {}
  void destroy() override {}
  ads::AdSize size() const override { return {}; }
};

class FakeInterstitial final : public ads::Interstitial {
 public:
  void load(const ads::AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
  void destroy() override {}
  void onLoaded(ads::AdHandler) override {}
  void onFailedToLoad(ads::AdFailureHandler) override {}
  void onOpened(ads::AdHandler) override {}
  void onClosed(ads::AdHandler) override {}
};

class FakeAdService final : public ads::AdService {
 public:
  std::shared_ptr<FakeRewardedVideo> video = std::make_shared<FakeRewardedVideo>();

  std::shared_ptr<ads::Banner> createBanner(const std::string&, ads::AdSize,
                                            ads::BannerPosition) override {
    return std::make_shared<FakeBanner>();
  }
  std::shared_ptr<ads::Interstitial> createInterstitial(const std::string&) override {
    return std::make_shared<FakeInterstitial>();
  }
  std::shared_ptr<ads::RewardedVideo> rewardedVideo() override { return video; }
  void pump(double) override {}
  bool overlayActive() const override { return false; }
};

}  // namespace rs::test
