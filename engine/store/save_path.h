#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/store/key_value_store.h"

namespace rs::engine {

// ringshot's folder among the user's XDG base directories: $VARIABLE/ringshot
// when the variable holds an absolute folder, else ~/FALLBACK/ringshot with ~
// from $HOME or, when that is unset or relative, from the account itself;
// nothing when no home can be found at all.
std::optional<std::filesystem::path> userFolder(const char* variable,
                                                const char* fallbackUnderHome);

// Where the player's save file goes, or nothing when no home folder can be found.
std::optional<std::filesystem::path> defaultSavePath();

// The player's save file when the command line names none: "ringshot/save.db" in the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share, with ~ from $HOME or, when that is unset,
// from the account itself). Where no home can be found at all, the run keeps its progress in
// memory and says so through `warn`, rather than leave a save in whatever folder it started in.
std::unique_ptr<KeyValueStore> openDefaultSave(Durability durability,
                                               const KeyValueStore::Warn& warn);

}  // namespace rs::engine
