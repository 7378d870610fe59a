#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace rs::platform::gameservice {

// What the local game service remembers between runs.
struct GameServiceState {
  std::map<std::string, double> achievements;  // per cent reached, 0 to 100
  std::map<std::string, int64_t> bestScores;   // by leaderboard
};

// The local game service's own small JSON file, beside the save file: it adds
// nothing to the game's key-value store. An empty path keeps the state in
// memory only.
class GameServiceFile {
 public:
  using Warn = std::function<void(const std::string&)>;
  GameServiceFile(std::filesystem::path path, Warn warn);

  // A missing file is a fresh state. A file that cannot be read as one is
  // renamed to "<file>.damaged" (never deleted) and a fresh state starts;
  // `warn` says which file and what is wrong with it.
  GameServiceState load();
  // Replaces the file as a whole, so that a crash leaves the old or the new
  // one. The first failure is reported; the state then lives on in memory.
  void save(const GameServiceState& state);

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  Warn warn_;
  bool saveFailureReported_ = false;
};

}  // namespace rs::platform::gameservice
