// Leaving: until the run's assembly calls registerGameClasses on the registry
// it owns, the game's classes go into the process-wide registry that scene
// loading and the tests still reach. Remove this file in the same change that
// adds that call, or every class is registered twice.
#include "engine/scene/registry.h"
#include "game/game_classes.h"

namespace rs::game {
namespace {
[[maybe_unused]] const bool kBridged = (registerGameClasses(engine::Registry::instance()), true);
}  // namespace
}  // namespace rs::game
