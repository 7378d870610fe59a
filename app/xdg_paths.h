#pragma once

#include <filesystem>

namespace rs::app {

// The user's folders for ringshot, as the XDG base directories name them
// (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, each with its fallback
// under HOME): the save file lives in the data folder, the preferences in the
// config folder, the log in the state folder.
std::filesystem::path dataFolder();
std::filesystem::path configFolder();
std::filesystem::path stateFolder();

}  // namespace rs::app
