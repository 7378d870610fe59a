#pragma once

#include <filesystem>
#include <string>

namespace rs::engine {

// One writer per save file: an advisory lock on "<save>.lock", next to it, held from before the
// file is first looked at until the store closes. A lock the system drops with the process, so a
// crash never leaves the save locked.
class SaveLock {
 public:
  enum class State {
    Held,       // this run is the save's one writer
    Taken,      // another running game holds it
    Unwritable  // the lock file cannot be made: the folder cannot be written
  };

  explicit SaveLock(const std::filesystem::path& save);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  State state() const { return state_; }
  const std::filesystem::path& path() const { return path_; }
  // Why the lock file could not be made (Unwritable).
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  State state_ = State::Held;
  std::string reason_;
};

}  // namespace rs::engine
