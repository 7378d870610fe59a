#pragma once

#include <functional>

namespace rs::engine {
class WorldReach;
}

namespace rs::game {

// Signs the local player in to the world's game service unless they are
// signed in already; `done` hears the outcome on a later frame, never from
// inside this call. Without a game service the player is not signed in and
// `done` hears false on the next frame.
void signInUnlessSignedIn(const engine::WorldReach& world, const std::function<void(bool)>& done);

}  // namespace rs::game
