#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "render/notices.h"
#include "render/overlay.h"

namespace rs::engine {
class World;
}

namespace rs::render {

struct WindowOptions {
  int32_t width = 540;
  int32_t height = 960;
  bool fullscreen = false;
  std::optional<int64_t> frameLimit;
  // Saves the last frame as a PNG, drawn as a headless screenshot is.
  std::optional<std::filesystem::path> screenshot{};
  // Advertising overlays and banners, drawn over the game.
  ScreenLayers layers{};
  // Messages for the player, shown at the foot of the window (not owned).
  Notices* notices = nullptr;
  // Called after each frame of the game, before it is drawn.
  std::function<void()> afterFrame{};
};

// Opens the window and runs the frame loop until the player quits; returns
// the exit code.
int runWindow(engine::World& world, const std::filesystem::path& content,
              const WindowOptions& options);

}  // namespace rs::render
