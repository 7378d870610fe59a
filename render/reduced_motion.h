#pragma once

#include <functional>

namespace rs::engine {
class World;
class GameObject;
}  // namespace rs::engine

namespace rs::render {

// What the game shows for a moment only, a burst such as an explosion: the
// window does not draw it when the player asks for reduced motion.
using BurstTest = std::function<bool(const engine::GameObject&)>;

// Reduced motion: the game's flashes and fades (the colour and alpha tracks
// of its animators) reach their end where they start, so a tap's flash, a
// broken ring's fade or an end screen's fade-in is one change of look. Their
// events keep their times, and moves, turns and scales (the field's own
// motion) are left as they are. Done before each frame; a scene loaded later
// is made still as it comes.
void stillFlashes(engine::World& world);

}  // namespace rs::render
