#pragma once

// A run of the shipped content in this process with the daily level and the endless run,
// headless: proofs are waited for within the frame, as `ringshot --headless` does, and the
// test taps where the trace's proof says (or where it must lose).

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/modes/modes.h"
#include "tests/kit/test_session.h"

namespace rs::test {

class ModePlay : public TestSession {
 public:
  // `store`: the save file; none, one in memory. `window`: proofs are not waited for, as in
  // a window, and come from `supply` when one is given.
  explicit ModePlay(std::unique_ptr<engine::KeyValueStore> store = nullptr, bool window = false,
                    std::unique_ptr<game::modes::LevelSupply> supply = nullptr);
  ~ModePlay() override;

  game::modes::Modes& modes() { return *modes_; }

  // The proof of the level that plays now as world frames.
  std::vector<int64_t> proofTaps() const;
  // Presses "Use" in those frames, as a script's "use" lines would.
  void tapAt(int64_t frame) { taps_.insert(frame); }
  void tapProof();
  // Taps that lose: balls one after another, too close to all stick.
  void tapToLose();
  // Frames until the trace has an event of this kind with this step (mode events), or
  // `limit` seconds; false if none came.
  bool runUntilMode(const std::string& step, double limit = 30.0);
  bool clickActive(const std::string& name);
  // The world frame the active scene was loaded in, + 1: the level's first frame.
  int64_t levelStart() const;

 private:
  std::unique_ptr<game::modes::Modes> modes_;
  std::set<int64_t> taps_;
};

}  // namespace rs::test
