#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rs::game::proving {

// Runs tries that branch off a played-out run as it stands when each one is
// started, so that the taps before them are played once for them all: the
// level tools do it with a forked copy of the process per try. The game
// itself never forks; without branches every try replays from the start.
class Branches {
 public:
  virtual ~Branches() = default;
  // Runs fn on the caller's state as of now. False, having run nothing,
  // when it cannot.
  virtual bool start(const std::function<std::string()>& fn) = 0;
  // Every result so far in order of start(), waiting for those still
  // running; nullopt for a try that ended without an answer.
  virtual std::vector<std::optional<std::string>> finish() = 0;
};

// Makes the branches for one scan, at most `width` running at once.
using BranchesFactory = std::function<std::unique_ptr<Branches>(int32_t width)>;

}  // namespace rs::game::proving
