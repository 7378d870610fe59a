#pragma once

namespace rs::engine {
class Registry;
}

namespace rs::game {

// The component classes of the level controllers, by the names scene files use.
void registerLevelClasses(engine::Registry& registry);

// One function per file, next to the classes it describes.
void registerGameManager(engine::Registry& registry);
void registerGameManager2(engine::Registry& registry);

}  // namespace rs::game
