#include "platform/device/local_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

extern char** environ;

namespace rs::platform {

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

std::string LocalDevice::userOpener() {
  const char* chosen = std::getenv(kLinkOpenerVariable);
  return chosen != nullptr && *chosen != '\0' ? std::string(chosen) : kDefaultLinkOpener;
}

bool LocalDevice::isOpenable(const std::string& address) {
  static constexpr std::string_view kScheme = "https:";
  if (address.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    const char c = address[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
  }
  return true;
}

void LocalDevice::openLink(const std::string& address) {
  world_.trace().event("link", {{"address", address}});
  if (!isOpenable(address)) {
    std::string shown = address.substr(0, 80);
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    world_.log("link \"" + shown + "\" is not an https: address; not opened");
    return;
  }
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
