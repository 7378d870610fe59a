#include "app/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/world.h"

extern char** environ;

namespace rs::app {

DesktopDevice::DesktopDevice(engine::World& world, std::string opener, Failed failed)
    : world_(world),
      recorder_(world, std::string()),
      opener_(std::move(opener)),
      failed_(std::move(failed)) {}

void DesktopDevice::fail(const std::string& address, const std::string& why) {
  world_.log("link not opened: " + address + " (" + why + ")");
  failed_(address, why);
}

DesktopDevice::~DesktopDevice() {
  // Openers still running are left to the desktop; the ended ones are reaped.
  for (const Opening& o : openings_) {
    int status = 0;
    waitpid(o.pid, &status, WNOHANG);
  }
}

void DesktopDevice::vibrate(int32_t milliseconds) {
  recorder_.vibrate(milliseconds);
  if (rumble) rumble(milliseconds);
}

void DesktopDevice::openLink(const std::string& address) {
  recorder_.openLink(address);  // traced only: the opener is started here
  // What is not an https: address is refused, and logged, by the recorder.
  if (!platform::LocalDevice::isOpenable(address)) return;
  if (opener_.empty()) {
    fail(address, "no program is set to open links");
    return;
  }
  // The address is one argument of the opener: no shell ever reads it.
  std::vector<char*> argv{opener_.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    fail(address, opener_ + ": " + std::strerror(error));
    return;
  }
  openings_.push_back({pid, address});
}

void DesktopDevice::poll() {
  std::erase_if(openings_, [this](const Opening& o) {
    int status = 0;
    const pid_t ended = waitpid(o.pid, &status, WNOHANG);
    if (ended == 0) return false;
    if (ended < 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
      fail(o.address, opener_ + " is not installed");
    } else {
      fail(o.address, opener_ + " could not open it");
    }
    return true;
  });
}

}  // namespace rs::app
