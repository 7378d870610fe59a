#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/settings/settings.h"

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

namespace rs::game {

// The platform's local services of a run (advertising, game service,
// analytics, device), made available to the game through the world. They have
// no views: a window draws the ad overlay and banners on top of them.
class LocalServices {
 public:
  // Throws LoadError when a setting of a service is wrong.
  LocalServices(engine::World& world, engine::Settings& settings);
  // Must not reach the world: it may be gone already.
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Input-script lines that the services understand ("ad watched", ...).
  std::map<std::string, engine::Directive> directives();
  // Delivers the services' queued events on the frame loop; while a
  // full-screen ad is on screen it takes the frame's input from the game.
  void pump();

  platform::ads::LocalAdService& ads() { return *ads_; }
  // Kept beside the save file, or in memory when the store has no file.
  platform::gameservice::LocalGameService& gameService() { return *gameService_; }
  platform::analytics::LocalAnalytics& analytics() { return *analytics_; }
  platform::LocalDevice& device() { return *device_; }

 private:
  engine::World& world_;
  std::unique_ptr<platform::ads::LocalAdService> ads_;
  std::unique_ptr<platform::gameservice::LocalGameService> gameService_;
  std::unique_ptr<platform::analytics::LocalAnalytics> analytics_;
  std::unique_ptr<platform::LocalDevice> device_;
};

}  // namespace rs::game
