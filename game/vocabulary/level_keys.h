#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/vocabulary/stored_keys.h"

namespace rs::game {

// The keys a daily or endless level writes (its death count, its continue, its score and
// grade): the level plays as a numbered one does, reading them back on a retry or a
// continue, but they are kept here for that one level and never reach the save file, whose
// keys are the numbered levels' progress. One per world; the level it belongs to is the
// scene at `scene` while it is the active one.
struct LevelKeys {
  struct Value {
    bool isFloat = false;
    int32_t bits = 0;
  };
  int32_t scene = -1;  // -1: no generated level is playing
  std::string mode;    // "daily" or "endless", as the level's scene names it
  std::map<std::string, Value, std::less<>> values;

  bool covers(int32_t activeScene) const { return scene >= 0 && scene == activeScene; }
  // A fresh level: nothing of an earlier one carries over.
  void begin(int32_t sceneIndex, std::string_view modeName) {
    scene = sceneIndex;
    mode = modeName;
    values.clear();
  }
  void end() { begin(-1, ""); }
};

// Keys a generated level reads from the save as any level does: the player's own choices,
// not progress.
inline bool playerChoice(std::string_view k) {
  return k == key::kBalls;
}

}  // namespace rs::game
