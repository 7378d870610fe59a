// The solver on a small copy of a shipped level: what it writes wins, its
// windows end where the game says they do, and a forked try agrees with a
// replay from the start.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/time/clock.h"
#include "game/proving/solver.h"
#include "game/proving/tap_script.h"
#include "tests/kit/content_copy.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/solution_file.h"

namespace rs::test {
namespace {

using game::proving::Solver;
using game::proving::TapOutcome;
namespace proving = game::proving;

TEST(TapSeconds, EachTimeIsDueInItsOwnFrame) {
  struct Case {
    int64_t frame;
    int64_t frameTicks;
    const char* text;
  };
  const Case cases[] = {{0, 5, "0.016667"},  {59, 5, "1"},     {71, 5, "1.2"},
                        {72, 5, "1.216667"}, {5999, 5, "100"}, {0, 6, "0.02"}};
  for (const auto& c : cases) {
    const std::string text = proving::tapSeconds(c.frame, c.frameTicks);
    EXPECT_EQ(text, c.text);
    // Due in the first frame whose end reaches it: this one, not the one before.
    const int64_t ticks = engine::secondsToTicks(std::stod(text));
    EXPECT_EQ(ticks, (c.frame + 1) * c.frameTicks) << text;
  }
}

class SolverOnTwoBalls : public ::testing::Test {
 protected:
  // Level 1 with two balls to stick, solved once for the suite: quick to
  // search in any build.
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(copyShippedContent("solver", 2));
    editJson(*dir_ / "scenes" / "1.json", [](nlohmann::json& s) {
      for (auto& o : s["objects"]) {
        if (!o.contains("components")) continue;
        for (auto& c : o["components"]) {
          if (c.value("class", "") == "SpawnTop") c["skor"] = 2;
        }
      }
    });
    levels_ = new proving::Levels(*dir_);
    solver_ = new Solver(*levels_, 1, options(2), tools::forkBranches());
    auto found = solver_->solve();
    if (found) {
      solver_->measure(*found);
      solution_ = new proving::Solution(*found);
    }
  }
  static void TearDownTestSuite() {
    delete solution_;
    delete solver_;
    delete levels_;
    delete dir_;
  }
  void SetUp() override { ASSERT_NE(solution_, nullptr) << "no schedule found"; }
  static proving::SolverOptions options(int32_t jobs) {
    proving::SolverOptions o;
    o.jobs = jobs;
    o.beamWidth = 1;
    o.branches = 1;
    o.windowSideSeconds = 0.25;
    return o;
  }
  static std::filesystem::path* dir_;
  static proving::Levels* levels_;
  static Solver* solver_;
  static proving::Solution* solution_;
};

std::filesystem::path* SolverOnTwoBalls::dir_ = nullptr;
proving::Levels* SolverOnTwoBalls::levels_ = nullptr;
Solver* SolverOnTwoBalls::solver_ = nullptr;
proving::Solution* SolverOnTwoBalls::solution_ = nullptr;

TEST_F(SolverOnTwoBalls, FindsAScheduleThatWinsFromTheStartAndMeasuresItsWindows) {
  const auto& s = *solution_;
  ASSERT_EQ(s.taps.size(), 2u);
  EXPECT_GE(s.taps[0], solver_->secondsToFrames(1.0) - 1) << "no tap in the first second";
  EXPECT_LT(s.taps[0], s.taps[1]);
  ASSERT_EQ(s.windows.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_LE(s.windows[i].first, s.taps[i]);
    EXPECT_GE(s.windows[i].last, s.taps[i]);
  }
  // The last tap's window, tried afresh: its ends win, a frame past a closed
  // end does not.
  Solver fresh(*levels_, 1, options(0));
  const auto& last = s.windows[1];
  const int64_t first = s.taps[0];
  EXPECT_EQ(fresh.replay(s.taps).outcome, TapOutcome::Wins);
  EXPECT_EQ(fresh.replay({first, last.first}).outcome, TapOutcome::Wins);
  EXPECT_EQ(fresh.replay({first, last.last}).outcome, TapOutcome::Wins);
  if (!last.openBelow) {
    EXPECT_NE(fresh.replay({first, last.first - 1}).outcome, TapOutcome::Wins);
  }
  if (!last.openAbove) {
    EXPECT_NE(fresh.replay({first, last.last + 1}).outcome, TapOutcome::Wins);
  }
}

TEST_F(SolverOnTwoBalls, AForkedTryAgreesWithAReplayFromTheStart) {
  Solver replayed(*levels_, 1, options(0));
  // Frames around both ends of the last tap's window: the solver tried them
  // in forked copies, this one plays each from the start.
  const auto& w = solution_->windows[1];
  for (int64_t f = w.first - 2; f <= w.last + 2; ++f) {
    const std::vector<int64_t> taps{solution_->taps[0], f};
    const auto& a = solver_->replay(taps);
    const auto& b = replayed.replay(taps);
    EXPECT_EQ(a.outcome, b.outcome) << "tap at frame " << f;
    EXPECT_EQ(a.winFrame, b.winFrame) << "tap at frame " << f;
  }
}

TEST_F(SolverOnTwoBalls, AMeasureReplayingEachTryGivesTheBranchedWindows) {
  // Without branches the window is walked out from the tap one try at a
  // time instead of trying every frame of its side at once.
  Solver replayed(*levels_, 1, options(0));
  proving::Solution s = *solution_;
  s.windows.clear();
  replayed.measure(s);
  ASSERT_EQ(s.windows.size(), solution_->windows.size());
  for (size_t i = 0; i < s.windows.size(); ++i) {
    const auto& a = s.windows[i];
    const auto& b = solution_->windows[i];
    EXPECT_EQ(std::tie(a.first, a.last, a.openBelow, a.openAbove),
              std::tie(b.first, b.last, b.openBelow, b.openAbove))
        << "tap " << i + 1;
  }
}

TEST(SolutionText, SaysTheNarrowestWindowAndListsTheTapsOnTheGrid) {
  proving::Solution s;
  s.level = 1;
  s.taps = {70, 95};
  s.winFrame = 120;
  s.windows = {{60, 80, true, false}, {90, 99, false, false}};
  const std::string text = tools::solutionText(s, 5);
  EXPECT_NE(text.find("narrowest: tap 2, 167 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1.183333 use\n1.6 use\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace rs::test
