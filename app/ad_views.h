#pragma once

#include <memory>
#include <vector>

#include "render/overlay.h"

namespace rs::platform::ads {
class LocalAdService;
}

namespace rs::app {

// The window's views of the local ad service: the full-screen ad as an
// overlay the player may close, and a banner strip at each edge.
class AdViews {
 public:
  explicit AdViews(platform::ads::LocalAdService& ads);
  ~AdViews();
  AdViews(const AdViews&) = delete;
  AdViews& operator=(const AdViews&) = delete;

  // For render::WindowOptions::layers; valid as long as the views.
  render::ScreenLayers layers();

 private:
  std::unique_ptr<render::OverlayView> overlay_;
  std::vector<std::unique_ptr<render::BannerView>> banners_;
};

}  // namespace rs::app
