#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/device.h"

namespace rs::engine {
class World;
}

namespace rs::platform {

// The desktop's device: vibration is recorded in the trace (and would rumble a
// controller), links open with the system's opener, started without a shell.
// The opener is the player's choice, never the content's: the environment
// variable below names it, and without it the desktop's own opener is used.
inline constexpr const char* kLinkOpenerVariable = "RINGSHOT_LINK_OPENER";
inline constexpr const char* kDefaultLinkOpener = "xdg-open";

class LocalDevice final : public Device {
 public:
  // `opener` is the program that opens an address, e.g. "xdg-open"; empty
  // records the request only (headless runs).
  LocalDevice(engine::World& world, std::string opener);
  // The opener the player chose ($RINGSHOT_LINK_OPENER), else the desktop's.
  static std::string userOpener();
  // Only an https: address is ever opened: anything else could reach the
  // opener as an option, or open a local file or another program.
  static bool isOpenable(const std::string& address);
  ~LocalDevice() override;
  LocalDevice(const LocalDevice&) = delete;
  LocalDevice& operator=(const LocalDevice&) = delete;
  void vibrate(int32_t milliseconds) override;
  void openLink(const std::string& address) override;

 private:
  // Reaps the openers that have ended, without waiting for the others.
  void reapOpeners();

  engine::World& world_;
  std::string opener_;
  std::vector<pid_t> openers_;
};

}  // namespace rs::platform
