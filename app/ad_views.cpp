/*
 * Shows the state of the local ad service through the renderer's overlay and banner interfaces.
 * The views keep no copy of that state: they ask the service again on each call, so a change there
 * shows at the next query, and the service must outlive them. AdViews owns the views and layers()
 * hands out plain pointers to them.
 */
#include "app/ad_views.h"

#include <optional>
#include <string>

#include "platform/ads/local_ad_service.h"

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
    return o ? o->title : std::string();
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
    return b ? b->text : std::string();
  }

 private:
  // Returns a copy of the first visible banner at this edge, or nothing. If the service listed two
  // banners for one edge, the later one would not be drawn.
  std::optional<ads::BannerView> banner() const {
    for (const auto& b : ads_.visibleBanners()) {
      if (b.position == at_) return b;
    }
    return std::nullopt;
  }
  ads::LocalAdService& ads_;
  ads::BannerPosition at_;
};

}  // namespace

AdViews::AdViews(platform::ads::LocalAdService& ads) : overlay_(std::make_unique<AdOverlay>(ads)) {
  // Both edge views exist from the start, even with no banner to show; visible() decides at each
  // query, so the layer list need not change during the run.
  for (auto at : {ads::BannerPosition::Top, ads::BannerPosition::Bottom}) {
    banners_.push_back(std::make_unique<AdBanner>(ads, at));
  }
}

AdViews::~AdViews() = default;

render::ScreenLayers AdViews::layers() {
  render::ScreenLayers layers;
  layers.overlays.push_back(overlay_.get());
  for (const auto& b : banners_) layers.banners.push_back(b.get());
  return layers;
}

}  // namespace rs::app
