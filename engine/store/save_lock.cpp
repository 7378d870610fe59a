#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rs::engine {

SaveLock::SaveLock(const std::filesystem::path& save) : path_(save.string() + ".lock") {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    const int why = errno;
    // A lock file left by an earlier run still serves when the folder has become read-only.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
      state_ = State::Unwritable;
      reason_ = std::strerror(why);
      return;
    }
    state_ = State::Unwritable;
    reason_ = std::strerror(why);
  }
  // Anything else (no lock support, a folder in the way): the store finds the real trouble when it
  // opens the save, and without a lock file there is nothing to hold.
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) state_ = State::Taken;
    break;
  }
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rs::engine
