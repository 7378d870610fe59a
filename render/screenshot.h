#pragma once

#include <filesystem>

namespace rs::engine {
class World;
}

namespace rs::render {
// Draws the world's current frame with the software renderer and saves it as PNG.
bool saveScreenshot(engine::World& world, const std::filesystem::path& content,
                    const std::filesystem::path& file);
}  // namespace rs::render
