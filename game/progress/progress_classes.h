#pragma once

namespace rs::engine {
class Registry;
}

namespace rs::game {

// The component classes of what a run keeps between levels, by the names scene files use.
void registerProgressClasses(engine::Registry& registry);

// One function per file, next to the classes it describes.
void registerLevelButtonLock(engine::Registry& registry);
void registerLevelManagerNew(engine::Registry& registry);
void registerLevelOpener(engine::Registry& registry);
void registerLevelResult(engine::Registry& registry);
void registerLevelSelectGui(engine::Registry& registry);
void registerScoreStore(engine::Registry& registry);

}  // namespace rs::game
