/*
 * Looks for the player's folder in a fixed order and opens the save inside it. userFolder tries
 * the named variable, then $HOME, then the account's own entry, and absoluteFolder filters all
 * three, so an empty or relative value counts as missing. An empty optional passes up through
 * defaultSavePath to openDefaultSave, which answers it with an in-memory store.
 */
#include "engine/store/save_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace rs::engine {

namespace {

namespace fs = std::filesystem;

// Only an absolute folder counts: a relative one would put the save wherever the game was
// started from.
std::optional<fs::path> absoluteFolder(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

std::optional<fs::path> accountHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives a return of 0 with found left null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  // pw_dir points into buffer, so the path is copied out before the buffer goes.
  return absoluteFolder(found->pw_dir);
}

}  // namespace

std::optional<fs::path> userFolder(const char* variable, const char* fallbackUnderHome) {
  std::optional<fs::path> base = absoluteFolder(std::getenv(variable));
  if (!base) {
    std::optional<fs::path> home = absoluteFolder(std::getenv("HOME"));
    if (!home) home = accountHome();
    // With HOME=/home/a and ".local/share" the base is /home/a/.local/share. The fallback must be
    // relative, since an absolute right-hand side of / would replace the home.
    if (home) base = *home / fallbackUnderHome;
  }
  if (!base) return std::nullopt;
  return *base / "ringshot";
}

std::optional<fs::path> defaultSavePath() {
  std::optional<fs::path> folder = userFolder("XDG_DATA_HOME", ".local/share");
  if (!folder) return std::nullopt;
  return *folder / "save.db";
}

std::unique_ptr<KeyValueStore> openDefaultSave(Durability durability,
                                               const KeyValueStore::Warn& warn) {
  const std::optional<fs::path> path = defaultSavePath();
  if (!path) {
    if (warn) {
      warn(
          "no home folder to keep the save file in (HOME and XDG_DATA_HOME are unset, and the "
          "account has none); this run's progress will be lost when the game closes");
    }
    return KeyValueStore::inMemory();
  }
  return KeyValueStore::open(*path, durability, warn);
}

}  // namespace rs::engine
