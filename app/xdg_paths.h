#pragma once

#include <filesystem>

namespace rs::app {

// The user's folders for ringshot, as the XDG base directories name them
// (engine::userFolder, the rule the save file follows too): the preferences
// in the config folder, the log in the state folder. Without any home
// folder, a folder "ringshot" where the game was started.
std::filesystem::path configFolder();
std::filesystem::path stateFolder();

}  // namespace rs::app
