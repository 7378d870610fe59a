#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace rs::engine {
class World;
class GameObject;
class Animator;
}  // namespace rs::engine

namespace rs::render {

// What the game shows for a moment only, a burst such as an explosion: the
// window does not draw it when the player asks for reduced motion.
using BurstTest = std::function<bool(const engine::GameObject&)>;

// Reduced motion: the game's flashes and fades (the colour and alpha tracks
// of its animators) reach their end where they start, so a tap's flash, a
// broken ring's fade or an end screen's fade-in is one change of look. Their
// events keep their times, and moves, turns and scales (the field's own
// motion) are left as they are.
//
// Followed before each frame: a scene loaded later is made still as it
// comes, and the player's change of mind holds from the next frame, both
// ways: turned off, every track made still gets its own end back, so the
// scene on screen flashes again without waiting for the next one.
class FlashStill {
 public:
  void follow(engine::World& world, bool reduced);

 private:
  struct Stilled {
    size_t clip;
    size_t track;
    float end;  // the track's own end
  };
  void still(engine::World& world);
  void restore(engine::World& world);

  // The tracks this made still, by animator; an animator gone from the
  // world is forgotten in the next frame, before its address can be reused.
  std::unordered_map<const engine::Animator*, std::vector<Stilled>> stilled_;
};

}  // namespace rs::render
