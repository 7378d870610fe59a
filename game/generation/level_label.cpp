/*
 * Turns a level mode into its name and back; the search goes through modeName, so each spelling
 * stands once, and an unknown name gives nullopt.
 */
#include "game/generation/level_label.h"

namespace rs::game::generation {

std::string_view modeName(LevelMode mode) {
  switch (mode) {
    case LevelMode::daily:
      return "daily";
    case LevelMode::endless:
      return "endless";
    case LevelMode::numbered:
      break;
  }
  return "numbered";
}

std::optional<LevelMode> modeFromName(std::string_view name) {
  // A new mode must be added to this list to be found.
  for (LevelMode m : {LevelMode::numbered, LevelMode::daily, LevelMode::endless}) {
    if (modeName(m) == name) return m;
  }
  return std::nullopt;
}

}  // namespace rs::game::generation
