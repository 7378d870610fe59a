#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "render/desktop_prefs.h"

namespace rs::app {

// The player's preferences of this desktop (sound, vibration, reduced
// motion, larger text, fullscreen, the window's place) in a JSON file of the
// user's config folder, apart from the save file, whose keys are the game's.
class PreferencesFile {
 public:
  using Warn = std::function<void(const std::string&)>;

  explicit PreferencesFile(std::filesystem::path file) : file_(std::move(file)) {}

  // The preferences in the file; the defaults when there is none. A damaged
  // file gives one warning and the defaults, and is kept beside as
  // "<name>.damaged" for the player to look at.
  render::DesktopPrefs load(const Warn& warn) const;
  // Writes them whole (a new file put in place of the old); a failure gives
  // one warning, the game goes on.
  void save(const render::DesktopPrefs& prefs, const Warn& warn) const;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace rs::app
