#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/proving/branches.h"

namespace rs::tools {

// Runs functions in forked copies of this process, at most `width` at once:
// a copy starts from the caller's state at the moment of start(), which is
// what lets one played-out run branch into many. Each copy sends back the
// bytes its function returns. As the solver's branches, a try forks at the
// frame it taps in.
class ForkPool final : public game::proving::Branches {
 public:
  explicit ForkPool(int32_t width) : width_(width < 1 ? 1 : width) {}
  ~ForkPool() override;
  ForkPool(const ForkPool&) = delete;
  ForkPool& operator=(const ForkPool&) = delete;

  // Returns false, having run nothing, when no copy could be made.
  bool start(const std::function<std::string()>& fn) override;
  // Every result so far in order of start(), waiting for the copies still running.
  // A copy that died without answering gives nullopt.
  std::vector<std::optional<std::string>> finish() override;
  // Called with each result as it comes in (in order of start), if set.
  std::function<void(size_t slot, const std::optional<std::string>& result)> onResult;

 private:
  struct Child {
    pid_t pid;
    int fd;
    size_t slot;
  };
  void reap(Child c);

  int32_t width_;
  std::deque<Child> running_;
  std::vector<std::optional<std::string>> results_;
};

// The solver's branches as forked copies of this process.
game::proving::BranchesFactory forkBranches();

}  // namespace rs::tools
