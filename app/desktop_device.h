#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/local_device.h"

namespace rs::engine {
class World;
}

namespace rs::app {

// The window run's device: vibrations and links are traced as the local
// device traces them; a vibration also rumbles a gamepad (`rumble`), and a
// link is opened with the desktop's opener, watched until it ends, so that a
// missing or failing opener is told to the player (`failed`) instead of
// passing in silence.
class DesktopDevice final : public platform::Device {
 public:
  using Failed = std::function<void(const std::string& address, const std::string& why)>;

  DesktopDevice(engine::World& world, std::string opener, Failed failed);
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  void vibrate(int32_t milliseconds) override;
  void openLink(const std::string& address) override;
  // Reports the openers that have ended in failure; called once a frame.
  void poll();

  std::function<void(int32_t milliseconds)> rumble;

 private:
  struct Opening {
    pid_t pid;
    std::string address;
  };

  // Logged (trace and log file) and told to the player.
  void fail(const std::string& address, const std::string& why);

  engine::World& world_;
  platform::LocalDevice recorder_;
  std::string opener_;
  Failed failed_;
  std::vector<Opening> openings_;
};

}  // namespace rs::app
