#pragma once

namespace rs::engine {
class Settings;
class World;
}  // namespace rs::engine

namespace rs::game {

// The settings of the run; a world without them (tools, worlds built in code)
// gets every setting at its default.
const engine::Settings& runSettings(const engine::World& world);

}  // namespace rs::game
