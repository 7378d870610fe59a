#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rs::game::generation {

// Which record a level's win and failure go to. A numbered level is a level
// of the table and writes the numbered levels' progress; a daily or an
// endless level writes only its own mode's records.
enum class LevelMode { numbered, daily, endless };

// "numbered", "daily", "endless": the names a scene uses for the modes.
std::string_view modeName(LevelMode mode);
std::optional<LevelMode> modeFromName(std::string_view name);

// What the HUD shows where a numbered level shows its number ("12-25" for a
// day, "7" for the seventh level of an endless run), and the mode the scene
// reports to.
struct LevelLabel {
  std::string caption;
  LevelMode mode = LevelMode::numbered;
};

// The level controller's fields through which a generated scene names its
// label: `levelMode` holds modeName(mode) and `levelCaption` the caption; the
// controller shows "Level " + levelCaption where a numbered level shows
// "Level " + its number. A numbered level's scene has neither: the shipped
// scenes stay as they are, and a controller without them is numbered.
inline constexpr const char* kModeField = "levelMode";
inline constexpr const char* kCaptionField = "levelCaption";

}  // namespace rs::game::generation
