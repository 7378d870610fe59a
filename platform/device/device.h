#pragma once

#include <cstdint>
#include <string>

namespace rs::platform {

// The phone's own services: vibration and opening a link in the system's
// browser or store application.
class Device {
 public:
  virtual ~Device() = default;
  virtual void vibrate(int32_t milliseconds) = 0;
  // Starts the system's opener for the address; reports nothing back.
  virtual void openLink(const std::string& address) = 0;
};

}  // namespace rs::platform
