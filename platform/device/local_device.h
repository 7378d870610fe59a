#pragma once

#include <string>
#include <vector>

#include "platform/device/device.h"

namespace rs::platform {

// The desktop's device: vibration is recorded in the trace (and would rumble a
// controller), links open with the system's opener, started without a shell.
class LocalDevice final : public Device {
 public:
  // `opener` is the program that opens an address, e.g. "xdg-open"; empty
  // records the request only (headless runs).
  LocalDevice(engine::World& world, std::string opener);
  void vibrate(int32_t milliseconds) override;
  void openLink(const std::string& address) override;

 private:
  engine::World& world_;
  std::string opener_;
};

}  // namespace rs::platform
