#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/proving/branches.h"
#include "game/proving/level_run.h"

namespace rs::game::proving {

struct SolverOptions {
  int32_t beamWidth = 8;           // partial schedules kept after each tap
  int32_t branches = 2;            // widest windows followed from each (the earliest as well)
  double comfortSeconds = 0.3;     // margin before a tap placed in a wide-open window
  double maxWaitSeconds = 6.0;     // longest wait searched for the next tap
  double windowSideSeconds = 0.5;  // each side of a tap window is measured this far
  double settleSeconds = 3.0;      // longest time a ball may take to stick
  int32_t maxTaps = 64;
  // No tap before this game time. A stuck ball is placed differently in the
  // first second of the program, which a level reached from the menu never
  // sees; a headless run that starts on the level would.
  double earliestSeconds = 1.0;
  // Tries branched off at once (Branches). 0, or a solver without branches:
  // every try replays the level from its start in this process.
  int32_t jobs = 2;
  // Gaps narrower than this many frames are not followed: no schedule
  // through one can have a window as wide (0: every gap is).
  int64_t minGapFrames = 0;
  // The search tries every this many frames for the next tap, and each
  // frame only next to a change between stick and fail: a gap as wide as
  // the stride is never missed, and a narrower one is not wanted when
  // minGapFrames is at least the stride. 1 tries every frame.
  int64_t scanStride = 1;
};

// A contiguous range of frames for one tap, both ends included. An open end
// reached the limit of the search rather than a failure.
struct TapWindow {
  int64_t first = 0;
  int64_t last = -1;
  bool openBelow = false;
  bool openAbove = false;
  int64_t frames() const { return last - first + 1; }
};

enum class TapOutcome : int32_t { Fails, Sticks, Wins };

struct Attempt {
  TapOutcome outcome = TapOutcome::Fails;
  int64_t frames = 0;      // frames played to know it
  int32_t hookErrors = 0;  // "error" events on the way
  float ringSpeed = 0.0f;  // when the outcome was known
  int64_t winFrame = -1;   // frame of the win report
};

struct Solution {
  int32_t level = 0;
  bool timed = false;
  std::vector<int64_t> taps;       // frames
  std::vector<TapWindow> windows;  // one per tap, after Solver::measure()
  int64_t winFrame = -1;
  int32_t hookErrors = 0;  // in the winning run from the start
  // Index of the narrowest window (the first of equals), or -1.
  int32_t narrowest() const;
};

// Thrown out of a solver whose stop condition came true between two tries.
class SolverStopped : public std::runtime_error {
 public:
  SolverStopped() : std::runtime_error("the solver was stopped") {}
};

// Finds tap schedules that win a level by playing the real game. Given
// branches, a try of the next tap runs in a branch taken at that tap's
// frame, so the taps before it are played once for all the frames tried;
// every result is remembered by its schedule.
class Solver {
 public:
  Solver(const Levels& levels, int32_t level, SolverOptions options = {},
         BranchesFactory branches = {});

  // Asked before each try; once it holds, solve() and measure() throw
  // SolverStopped. What was found so far is lost.
  void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Beam search over tap frames; nullopt when no schedule was found.
  std::optional<Solution> solve();
  // Fills solution.windows (docs/difficulty.md says what a window is).
  // Stops after the first window narrower than `floorFrames`, leaving the
  // later taps unmeasured: false then.
  bool measure(Solution& solution, int64_t floorFrames = 0);
  // The narrowest window alone, in frames, from fewer tries: each window is
  // looked for no farther from its tap than the narrowest so far. The same
  // figure as measure() gives, or narrower where a frame inside a window is
  // not winnable though both its ends are; nullopt under `floorFrames`.
  // With a `ceilingFrames` (> 0) no window is looked for wider than that:
  // ceilingFrames + 1 then says the narrowest is wider.
  std::optional<int64_t> narrowestWindow(const Solution& solution, int64_t floorFrames = 0,
                                         int64_t ceilingFrames = 0);

  // Plays the schedule from the level's start until its last ball has
  // settled, the win has shown, or something failed; a schedule tried
  // before is not played again.
  const Attempt& replay(const std::vector<int64_t>& taps);
  int64_t tries() const { return tries_; }
  // Tries whose copy ended without an answer (a crash): counted as failed.
  int64_t lostTries() const { return lostTries_; }
  int64_t framesRun() const { return framesRun_; }
  int64_t secondsToFrames(double s) const;

 private:
  struct Node {
    std::vector<int64_t> taps;
    int64_t score = 0;  // narrowest capped window so far, in frames
    int64_t room = 0;   // the windows summed: the wider, the better spread the balls
    float ringSpeed = 0.0f;
    bool won = false;
    int64_t winFrame = -1;
  };
  using Later = std::function<std::vector<int64_t>(int64_t frame)>;

  // Tries each frame of [lo, hi] as the tap after `prefix`, followed by the
  // taps each variant gives for it (none for nullptr); returns the attempts
  // of each variant in order of frame.
  std::vector<std::vector<Attempt>> scan(const std::vector<int64_t>& prefix, int64_t lo, int64_t hi,
                                         const std::vector<Later>& variants);
  // The run of `prefix` at the start of `frame`.
  LevelRun& runUpTo(const std::vector<int64_t>& prefix, int64_t frame);
  Attempt finish(LevelRun& run, int64_t lastTap, size_t tapCount);
  // The gaps for the next tap within one turn of the ring, or only the first.
  std::vector<TapWindow> windowsAfter(const std::vector<int64_t>& prefix, float ringSpeed,
                                      bool firstOnly);
  // The same from tries every scanStride frames and next to each change.
  std::vector<TapWindow> sampledWindows(const std::vector<int64_t>& prefix, int64_t lo, int64_t hi,
                                        bool firstOnly);
  // Whether a tap in `frame` after `prefix` ends in anything but a failure.
  bool sticksAfter(const std::vector<int64_t>& prefix, int64_t frame);
  // Tries are replayed one by one rather than branched off a played run.
  bool replaysEachTry() const { return options_.jobs < 1 || !branches_; }
  int64_t placeIn(const TapWindow& w) const;
  int64_t earliestFrame() const;
  std::optional<Node> search(Node root, int32_t beamWidth, int32_t branches);
  // Later taps that win after these, found by the greedy search.
  std::optional<std::vector<int64_t>> resolve(const std::vector<int64_t>& taps);

  void checkStop() const;
  // The window of tap i of the solution, measured `side` frames each way.
  TapWindow windowOf(const Solution& solution, size_t i, int64_t side);
  // While it lives, the search tries every frame and every gap.
  struct ExactSearch {
    SolverOptions& o;
    SolverOptions kept;
    explicit ExactSearch(SolverOptions& options);
    ~ExactSearch();
  };

  const Levels& levels_;
  int32_t level_;
  SolverOptions options_;
  BranchesFactory branches_;
  std::function<bool()> stop_;
  std::map<std::vector<int64_t>, Attempt> tried_;
  std::unique_ptr<LevelRun> cursor_;
  std::vector<int64_t> cursorPrefix_;
  int64_t tries_ = 0;
  int64_t lostTries_ = 0;
  int64_t framesRun_ = 0;
};

}  // namespace rs::game::proving
