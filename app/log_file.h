#pragma once

#include <filesystem>
#include <fstream>

#include "engine/trace/trace.h"

namespace rs::app {

// The game's own log lines of a window run, kept in a file of the user's
// state folder rather than printed on the player's terminal. The file holds
// the last run only; when it cannot be written the lines go nowhere but the
// trace, which is no reason to stop the game.
class LogFile {
 public:
  explicit LogFile(const std::filesystem::path& file);
  // For game::SessionOptions::listener: writes every `log` event's message.
  engine::Trace::Listener listener();
  bool open() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

}  // namespace rs::app
