#pragma once

#include <cstdint>
#include <string>

namespace rs::game {

// What a locked level button asks of the screen it stands on when the player
// clicks it anyway: a short line saying why it is locked. The menu offers it.
class LockedLevelNotice {
 public:
  virtual ~LockedLevelNotice() = default;
  virtual void showLockedLine(const std::string& line) = 0;
};

// The line for a click on locked `level`, when `firstToFinish` is the lowest
// level the player still has to win to open it (at most level - 1).
std::string lockedLevelLine(int32_t level, int32_t firstToFinish);

}  // namespace rs::game
