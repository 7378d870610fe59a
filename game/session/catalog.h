#pragma once

#include <memory>

namespace rs::engine {
class Registry;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::game {

// Every component class of the game, folder by folder, by the names scene
// files use. A class name registered twice is a load error.
void registerGameClasses(engine::Registry& registry);
// Every setting the game reads, with its default.
void declareGameSettings(engine::SettingsSchema& schema);

// What a run of the game can name, made anew for whoever assembles one: the
// classes and the settings of the engine, the platform and the game.
std::shared_ptr<engine::Registry> allClasses();
std::shared_ptr<engine::SettingsSchema> allSettings();

}  // namespace rs::game
