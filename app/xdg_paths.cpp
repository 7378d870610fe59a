#include "app/xdg_paths.h"

#include <cstdlib>

namespace rs::app {

namespace {

// A relative XDG value is to be ignored, as the base-directory rules say.
std::filesystem::path folder(const char* variable, const char* fallbackUnderHome) {
  if (const char* set = std::getenv(variable); set && *set == '/') {
    return std::filesystem::path(set) / "ringshot";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / fallbackUnderHome / "ringshot";
  }
  return "ringshot";
}

}  // namespace

std::filesystem::path dataFolder() {
  return folder("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path configFolder() {
  return folder("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path stateFolder() {
  return folder("XDG_STATE_HOME", ".local/state");
}

}  // namespace rs::app
