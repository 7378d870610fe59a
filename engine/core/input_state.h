#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rs::engine {

// What the player did, as the game reads it during one frame.
struct InputState {
  bool usePressed = false;         // the action "Use", pressed this frame
  bool pointerPressed[3] = {};     // pointer buttons that went down this frame
  std::set<std::string> keysHeld;  // keys held down, by name ("w", "space", ...)
  Vec2 pointer;                    // pointer position in window pixels

  bool keyHeld(const std::string& key) const { return keysHeld.count(key) != 0; }
  // Clears what lasts one frame only.
  void nextFrame() {
    usePressed = false;
    for (bool& b : pointerPressed) b = false;
  }
};

}  // namespace rs::engine
