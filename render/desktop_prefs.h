#pragma once

#include <cstdint>
#include <optional>

namespace rs::render {

// Where the window was and how large, in screen points.
struct WindowPlace {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The player's own choices for this desktop, kept apart from the save file
// (app/preferences_file.h reads and writes them).
struct DesktopPrefs {
  bool sound = true;
  bool vibration = true;  // rumble on a gamepad that has it
  // No bursts, and flashes and fades at once (render/reduced_motion.h); the
  // field's motion is the game and stays.
  bool reducedMotion = false;
  bool largerText = false;  // every text the window draws, the game's own too
  bool fullscreen = false;
  std::optional<WindowPlace> place;
  friend bool operator==(const DesktopPrefs&, const DesktopPrefs&) = default;
};

}  // namespace rs::render
