#include "platform/device/local_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"

extern char** environ;

namespace rs::platform {

void declareDeviceSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  schema.declare(kLinkOpenerSetting, Kind::Text, "xdg-open",
                 "the program a window run opens the menu's links with "
                 "(the address is its one argument)");
}

LocalDevice::LocalDevice(engine::World& world, std::string opener)
    : world_(world), opener_(std::move(opener)) {}

LocalDevice::~LocalDevice() {
  reapOpeners();
}

void LocalDevice::reapOpeners() {
  std::erase_if(openers_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

void LocalDevice::vibrate(int32_t milliseconds) {
  world_.trace().event("vibrate", {{"ms", milliseconds}});
}

void LocalDevice::openLink(const std::string& address) {
  world_.trace().event("link", {{"address", address}});
  if (opener_.empty()) return;
  // The address is one argument of the opener: no shell ever reads it.
  std::vector<char*> argv{const_cast<char*>(opener_.c_str()), const_cast<char*>(address.c_str()),
                          nullptr};
  reapOpeners();
  pid_t pid = 0;
  // The opener usually outlives this call: it is reaped by a later one (or
  // when the device goes) rather than waited for, so the frame never waits.
  if (posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    openers_.push_back(pid);
  }
}

}  // namespace rs::platform
