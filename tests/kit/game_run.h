#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/kit/files.h"

namespace rs::test {

// One run of the ringshot executable, headless, and what it left behind
// (the trace is another process's file: read back as text).
struct GameRun {
  int exitCode = -1;
  std::string stderrText;
  std::vector<nlohmann::json> trace;

  // Events of one kind, optionally with a field equal to a value.
  std::vector<nlohmann::json> events(const std::string& kind) const;
  std::vector<nlohmann::json> events(const std::string& kind, const std::string& field,
                                     const nlohmann::json& value) const;
  // Store writes of one key, in order.
  std::vector<nlohmann::json> writes(const std::string& key) const;
  std::vector<std::string> logLines() const;
};

struct GameRunOptions {
  std::filesystem::path content;  // default: the level fixtures
  std::string scene = "1";
  std::string input;  // the input script's text
  int64_t frames = 600;
  std::filesystem::path store;  // empty: a fresh one in a temp folder
  std::vector<std::string> extraArgs;
};

GameRun runGame(const GameRunOptions& options);

// The levels the behaviour tests play: the first five levels and their menu,
// frozen, so that a test's taps stay timed to its rings whatever the shipped
// level table becomes.
inline std::filesystem::path levelFixtures() {
  return std::filesystem::path(RS_FIXTURES_DIR) / "levels";
}

}  // namespace rs::test
