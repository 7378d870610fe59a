// The solver on a small copy of a shipped level: what it writes wins, its
// windows end where the game says they do, and a forked try agrees with a
// replay from the start.
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "tests/tools/content_copy.h"
#include "tools/solver/solution_file.h"
#include "tools/solver/solver.h"
#include "tools/solver/tap_script.h"

namespace rs::test {
namespace {

using tools::Solver;
using tools::TapOutcome;

TEST(TapSeconds, EachTimeIsDueInItsOwnFrame) {
  struct Case {
    int64_t frame;
    int64_t frameTicks;
    const char* text;
  };
  const Case cases[] = {{0, 5, "0.016667"},  {59, 5, "1"},     {71, 5, "1.2"},
                        {72, 5, "1.216667"}, {5999, 5, "100"}, {0, 6, "0.02"}};
  for (const auto& c : cases) {
    const std::string text = tools::tapSeconds(c.frame, c.frameTicks);
    EXPECT_EQ(text, c.text);
    // Due in the first frame whose end reaches it: this one, not the one before.
    const int64_t ticks = engine::secondsToTicks(std::stod(text));
    EXPECT_EQ(ticks, (c.frame + 1) * c.frameTicks) << text;
  }
}

class SolverOnTwoBalls : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::filesystem::path(copyShippedContent("solver", 2));
    // Level 1 with two balls to stick: quick to search in any build.
    editJson(*dir_ / "scenes" / "1.json", [](nlohmann::json& s) {
      for (auto& o : s["objects"]) {
        for (auto& c : o.value("components", nlohmann::json::array())) {
          if (c.value("class", "") == "SpawnTop") {
            for (auto& cc : o["components"]) {
              if (cc.value("class", "") == "SpawnTop") cc["skor"] = 2;
            }
          }
        }
      }
    });
  }
  static void TearDownTestSuite() { delete dir_; }
  static tools::SolverOptions options(int32_t jobs) {
    tools::SolverOptions o;
    o.jobs = jobs;
    o.beamWidth = 1;
    o.branches = 1;
    o.windowSideSeconds = 0.25;
    return o;
  }
  static std::filesystem::path* dir_;
};

std::filesystem::path* SolverOnTwoBalls::dir_ = nullptr;

TEST_F(SolverOnTwoBalls, FindsAScheduleThatWinsFromTheStartAndMeasuresItsWindows) {
  const tools::Levels levels(*dir_);
  Solver solver(levels, 1, options(2));
  auto solution = solver.solve();
  ASSERT_TRUE(solution.has_value());
  ASSERT_EQ(solution->taps.size(), 2u);
  EXPECT_GE(solution->taps[0], solver.secondsToFrames(1.0) - 1) << "no tap in the first second";
  EXPECT_LT(solution->taps[0], solution->taps[1]);
  solver.measure(*solution);
  ASSERT_EQ(solution->windows.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& w = solution->windows[i];
    EXPECT_LE(w.first, solution->taps[i]);
    EXPECT_GE(w.last, solution->taps[i]);
  }
  // The last tap's window, tried afresh: its ends win, a frame past a closed
  // end does not.
  Solver fresh(levels, 1, options(0));
  const auto& last = solution->windows[1];
  const int64_t first = solution->taps[0];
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
  const tools::Levels levels(*dir_);
  Solver forked(levels, 1, options(2));
  auto solution = forked.solve();
  ASSERT_TRUE(solution.has_value());
  forked.measure(*solution);
  Solver replayed(levels, 1, options(0));
  // Frames around both ends of the last tap's window, each tried both ways.
  const auto& w = solution->windows[1];
  for (int64_t f = w.first - 2; f <= w.last + 2; f += std::max<int64_t>(1, (w.frames() + 3) / 4)) {
    const std::vector<int64_t> taps{solution->taps[0], f};
    const auto& a = forked.replay(taps);
    const auto& b = replayed.replay(taps);
    EXPECT_EQ(a.outcome, b.outcome) << "tap at frame " << f;
    EXPECT_EQ(a.winFrame, b.winFrame) << "tap at frame " << f;
  }
}

TEST_F(SolverOnTwoBalls, TheWrittenFileReadsBackAsTheSameTaps) {
  tools::Solution s;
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
