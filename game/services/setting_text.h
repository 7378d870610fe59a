#pragma once

#include <string>

namespace rs::engine {
class World;
}

namespace rs::game {

// A text setting of the run; a world without settings (tools, tests that
// build one in code) gets the setting's default.
std::string settingText(const engine::World& world, const std::string& key,
                        const std::string& fallback);

}  // namespace rs::game
