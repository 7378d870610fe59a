#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"
#include "render/overlay.h"

namespace rs::platform::ads {
class LocalAdService;
}
namespace rs::platform::gameservice {
class LocalGameService;
}
namespace rs::platform::analytics {
class LocalAnalytics;
}
namespace rs::platform {
class LocalDevice;
}

namespace rs::app {

// The platform services of a run (advertising, game service, analytics,
// device), made available to the game through the world.
class Services {
 public:
  // Throws LoadError when a setting of a service is wrong.
  Services(engine::World& world, engine::Settings& settings);
  // Must not reach the world: it may be gone already.
  ~Services();
  // Input-script lines that the services understand ("ad watched", ...).
  std::map<std::string, engine::Directive> directives();
  // Delivers the services' queued events on the frame loop; while a
  // full-screen ad is on screen it takes the frame's input from the game.
  void pump();

  platform::ads::LocalAdService& ads() { return *ads_; }
  // Kept beside the save file, or in memory when the store has no file.
  platform::gameservice::LocalGameService& gameService() { return *gameService_; }
  platform::analytics::LocalAnalytics& analytics() { return *analytics_; }
  // The ad overlay and banners for the window (render::WindowOptions::layers);
  // they stay valid as long as the services.
  render::ScreenLayers screenLayers();

 private:
  engine::World& world_;
  engine::Settings& settings_;
  std::unique_ptr<platform::ads::LocalAdService> ads_;
  std::unique_ptr<platform::gameservice::LocalGameService> gameService_;
  std::unique_ptr<platform::analytics::LocalAnalytics> analytics_;
  std::unique_ptr<platform::LocalDevice> device_;
  std::unique_ptr<render::OverlayView> adOverlay_;
  std::vector<std::unique_ptr<render::BannerView>> adBanners_;
};

}  // namespace rs::app
