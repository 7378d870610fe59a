#pragma once

#include <cstdint>
#include <filesystem>

#include "render/control_state.h"
#include "render/overlay.h"
#include "render/reduced_motion.h"

namespace rs::engine {
class World;
}

namespace rs::render {

inline constexpr int32_t kScreenshotWidth = 540;
inline constexpr int32_t kScreenshotHeight = 960;

// Draws the world's current frame with the software renderer into an
// offscreen 540x960 image and saves it as PNG. The window saves its
// screenshots through this too, so both have the same pixels (with what the
// window showed over the game: `controls`, and without the bursts it did
// not draw: `hidden`). Prints the reason and returns false when the file
// cannot be written.
bool saveScreenshot(engine::World& world, const std::filesystem::path& content,
                    const std::filesystem::path& file, const ScreenLayers& layers = {},
                    const ControlState& controls = {}, const BurstTest& hidden = {});

}  // namespace rs::render
