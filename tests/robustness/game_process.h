#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::test {

// The real game started as a process of its own, for faults that lie between processes or with
// the file system: its stdout (the trace, with --trace -) and stderr are collected as it runs.
class GameProcess {
 public:
  struct Options {
    std::vector<std::string> args;  // after the executable
    // Environment variables to set (a value) or unset (nullopt-like: "\x01unset").
    std::map<std::string, std::string> env;
    int64_t fileSizeLimit = 0;  // RLIMIT_FSIZE in bytes, 0 for none
  };
  static constexpr const char* kUnset = "\x01unset";

  explicit GameProcess(const Options& options);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Waits until stdout holds `text`, or the game has ended, or the time is up.
  bool waitForOutput(const std::string& text, int32_t timeoutMs);
  // Waits for the end; the exit code, or 128 + the signal.
  int wait();
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  std::vector<std::string> errLines() const;
  // The last traced value of every key the run wrote.
  std::map<std::string, nlohmann::json> lastWrites() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  mutable std::mutex mutex_;  // out_ while the game runs
  std::string out_;
  std::string err_;
  std::thread outReader_;
  std::thread errReader_;
};

// The game's executable: $RS_RINGSHOT_EXE when set (a long run by hand on a copy, so that a
// rebuild cannot pull it from under the run), else the one this build made.
std::string ringshotExe();

// The content the faults are tried with: the shipped content with its menu and first five
// levels, so that a run reaches its store writes at once.
std::filesystem::path shortShippedContent();

// Taps, retries and next levels for a minute of game time, written to `file`.
void writePlayScript(const std::filesystem::path& file);

}  // namespace rs::test
