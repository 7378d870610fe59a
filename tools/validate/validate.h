#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rs::tools {

struct ValidateOptions {
  // A level is left alone this long at most (a classic level gives up after
  // 100 s) and watched this much longer once it has ended by itself.
  double idleSeconds = 102.0;
  double afterEndSeconds = 2.0;
  double menuSeconds = 10.0;  // scene 0
  // Scenes checked at once, each in a forked copy of the process; 1 checks
  // them one after another in this process.
  int32_t jobs = 2;
};

struct ValidateReport {
  std::vector<std::string> faults;  // one line each, naming the scene or file
  int32_t scenes = 0;               // in the build list
  int32_t solutions = 0;            // replayed
};

// Checks a content folder: every scene of the build list loads; each scene
// runs headless without a hook error, left alone until it ends by itself;
// every level's solutions/<n>.txt wins it from its start with no failure;
// no solution is left for a level that is not in the build list.
ValidateReport validateContent(const std::filesystem::path& contentDir,
                               const ValidateOptions& options = {});

}  // namespace rs::tools
