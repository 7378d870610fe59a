#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace rs::platform::analytics {

// The local analytics log: one JSON object a line, appended, never read back.
// An empty path keeps nothing. It never grows past `maxBytes`: the file that
// would is renamed to "<file>.1" (replacing the one before) and a new one
// begins, so the log keeps the latest events in at most twice that.
class EventLogFile {
 public:
  using Warn = std::function<void(const std::string&)>;
  static constexpr int64_t kDefaultMaxBytes = 1024 * 1024;

  EventLogFile(std::filesystem::path path, Warn warn, int64_t maxBytes = kDefaultMaxBytes);

  // Each line reaches the file before this returns. The first failure is
  // reported; later lines are dropped quietly.
  void append(const std::string& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool openFile();
  void rotate();

  std::filesystem::path path_;
  Warn warn_;
  int64_t maxBytes_;
  int64_t size_ = 0;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace rs::platform::analytics
