#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rs::app {

// What the command line asked for.
struct RunConfig {
  std::filesystem::path content;
  std::string scene = "0";
  std::optional<std::filesystem::path> store;
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> input;
  std::optional<std::string> trace;
  std::optional<std::filesystem::path> screenshot;
  bool fullscreen = false;
  // The game's log lines also on stdout, or stderr when the trace is on
  // stdout (always in the trace and the log file).
  bool verbose = false;
  // Headless: build every other scene of the build list once while the run
  // goes on, as a window run always does.
  bool checkScenes = false;
  int32_t width = 540;
  int32_t height = 960;
};

// Parses the command line; prints help or an error and returns the exit code
// in `exitCode` when the program should stop.
std::optional<RunConfig> parseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace rs::app
