/*
 * Decides when a level may be paused and turns scripted pause keys into pause and resume.
 */
#include "render/pause_rule.h"

#include "engine/core/world.h"

namespace rs::render {

bool pausable(const engine::World& world, const ScreenLayers& layers) {
  return world.activeSceneIndex() > 0 && !layers.topOverlay();
}

void ScriptPauseKeys::step(engine::World& world, const ScreenLayers& layers) {
  bool held = false;
  for (const std::string& key : world.input().keysHeld) held = held || isPauseKey(key);
  const bool pressed = held && !held_;
  // Stored before the returns below, so a key held for five frames toggles once, and a second
  // pause key pressed meanwhile counts as no new press.
  held_ = held;
  if (!pressed) return;
  if (world.paused()) {
    world.setPaused(false, "key");
  } else if (pausable(world, layers)) {
    world.setPaused(true, "key");
  }
}

}  // namespace rs::render
