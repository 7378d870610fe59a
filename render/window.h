#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "render/desktop_prefs.h"
#include "render/gamepads.h"
#include "render/notices.h"
#include "render/overlay.h"
#include "render/reduced_motion.h"

namespace rs::engine {
class World;
}

namespace rs::render {

struct WindowOptions {
  // The size when the display cannot be asked for its own; otherwise the
  // first start fills the display's height at 9:16, later ones restore
  // `prefs->place`.
  int32_t width = 540;
  int32_t height = 960;
  bool fullscreen = false;
  std::optional<int64_t> frameLimit;
  // Game seconds to run, then quit: a window's frames follow its clock, so
  // a number of frames is no measure of the game time they hold.
  std::optional<double> timeLimit{};
  // Saves the last frame as a PNG, drawn as a headless screenshot is.
  std::optional<std::filesystem::path> screenshot{};
  // Advertising overlays and banners, drawn over the game.
  ScreenLayers layers{};
  // Messages for the player, shown at the foot of the window (not owned).
  Notices* notices = nullptr;
  // Called after each frame of the game, before it is drawn.
  std::function<void()> afterFrame{};
  // The player's preferences: read at the start, changed by the settings
  // panel and the window (its place, fullscreen), `prefsChanged` called after
  // each change and once at the end (not owned; none: the defaults, kept
  // for this run only).
  DesktopPrefs* prefs = nullptr;
  std::function<void()> prefsChanged{};
  // Called after the settings panel turned the game's sound on or off, for
  // what in the game shows it.
  std::function<void()> soundChanged{};
  // The gamepads, for their rumble (not owned; none: the window's own).
  Gamepads* gamepads = nullptr;
  // What the game shows for a moment only: not drawn with reduced motion.
  BurstTest burst{};
  // For a run an input script plays: every frame of the game holds exactly
  // this many ticks, as a headless frame does, and the window's clock only
  // says how many of them are due. A play then comes out as it would
  // headless however loaded the machine is: a timed event comes in the same
  // frame, and a game step that sees a frame's length (where a ball stops)
  // sees the same lengths.
  std::optional<int64_t> fixedFrameTicks{};
  // Called before each frame's events are taken: tests push events here.
  std::function<void(int64_t frame)> beforeEvents{};
};

// Opens the window and runs the frame loop until the player quits; returns
// the exit code.
int runWindow(engine::World& world, const std::filesystem::path& content,
              const WindowOptions& options);

}  // namespace rs::render
