#pragma once

#include <filesystem>
#include <fstream>

#include "engine/trace/trace.h"

namespace rs::app {

// The game's own log lines of a run, window or headless, kept in a file of
// the user's state folder rather than printed on the player's terminal. The
// file holds the last run only; when it cannot be written the lines go
// nowhere but the trace (and `echo`), which is no reason to stop the game.
class LogFile {
 public:
  // `echo`: a stream that gets every line too (--verbose), or none.
  explicit LogFile(const std::filesystem::path& file, std::ostream* echo = nullptr);
  // For game::SessionOptions::listener: writes every `log` event's message.
  engine::Trace::Listener listener();
  bool open() const { return out_.is_open(); }

 private:
  std::ofstream out_;
  std::ostream* echo_;
};

}  // namespace rs::app
