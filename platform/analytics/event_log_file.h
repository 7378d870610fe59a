#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace rs::platform::analytics {

// The local analytics log: one JSON object a line, appended, never read back.
// An empty path keeps nothing.
class EventLogFile {
 public:
  using Warn = std::function<void(const std::string&)>;
  EventLogFile(std::filesystem::path path, Warn warn);

  // Each line reaches the file before this returns. The first failure is
  // reported; later lines are dropped quietly.
  void append(const std::string& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  Warn warn_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace rs::platform::analytics
