#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device/device.h"

namespace rs::engine {
class World;
}

namespace rs::engine {
class SettingsSchema;
}

namespace rs::platform {

// The desktop's device: vibration is recorded in the trace (and would rumble a
// controller), links open with the system's opener, started without a shell.
// The setting that names the program a window run opens links with.
inline constexpr const char* kLinkOpenerSetting = "device.linkOpener";

class LocalDevice final : public Device {
 public:
  // `opener` is the program that opens an address, e.g. "xdg-open"; empty
  // records the request only (headless runs).
  LocalDevice(engine::World& world, std::string opener);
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

void declareDeviceSettings(engine::SettingsSchema& schema);

}  // namespace rs::platform
