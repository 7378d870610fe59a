#pragma once

#include <string>

#include "render/overlay.h"

namespace rs::engine {
class World;
}

namespace rs::render {

// The keys that pause a level and resume it, by the game's key names.
inline bool isPauseKey(const std::string& name) {
  return name == "p" || name == "escape";
}

// Whether the player may pause now: in a level (the menu, scene 0, has
// nothing to freeze) with no advertisement over it.
bool pausable(const engine::World& world, const ScreenLayers& layers);

// The pause keys held by an input script (`key down p`): a press pauses a
// level, the next press resumes it. The window's keyboard does the same
// through its own panel; headless runs pause only this way.
class ScriptPauseKeys {
 public:
  // Once a frame, after the script's lines of the frame.
  void step(engine::World& world, const ScreenLayers& layers);

 private:
  bool held_ = false;
};

}  // namespace rs::render
