#pragma once

namespace rs::engine {
class Registry;
}

namespace rs::game {

// Every component class of the game, folder by folder, by the names scene
// files use. Whoever assembles a run calls it once on the run's registry; a
// class name registered twice is a load error.
void registerGameClasses(engine::Registry& registry);

}  // namespace rs::game
