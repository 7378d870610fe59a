// The solver's shortcuts for proving in the game: a search that tries every
// few frames and follows no gap under the floor finds a schedule that wins,
// its windows measure as an exact solver measures them, and the narrowest
// alone comes out the same from fewer tries.
#include <gtest/gtest.h>

#include <tuple>

#include "game/proving/level_run.h"
#include "game/proving/solver.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/files.h"

namespace rs::test {
namespace {

namespace proving = game::proving;

TEST(SampledSearch, WinsAndItsWindowsAreTheExactSolversFigures) {
  const auto dir = copyShippedContent("sampled", 2);
  editJson(dir / "scenes" / "1.json", [](nlohmann::json& s) {
    for (auto& o : s["objects"]) {
      if (!o.contains("components")) continue;
      for (auto& c : o["components"]) {
        if (c.value("class", "") == "SpawnTop") c["skor"] = 7;
      }
    }
  });
  const proving::Levels levels(dir);
  proving::SolverOptions o;
  o.jobs = 0;
  o.beamWidth = 2;
  o.branches = 1;
  proving::SolverOptions sampled = o;
  sampled.scanStride = 4;
  sampled.minGapFrames = 4;
  proving::Solver quick(levels, 1, sampled);
  auto found = quick.solve();
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->taps.size(), 7u);
  quick.measure(*found);

  proving::Solver exact(levels, 1, o);
  EXPECT_EQ(exact.replay(found->taps).outcome, proving::TapOutcome::Wins);
  proving::Solution again = *found;
  again.windows.clear();
  exact.measure(again);
  ASSERT_EQ(again.windows.size(), found->windows.size());
  for (size_t i = 0; i < again.windows.size(); ++i) {
    const auto& a = again.windows[i];
    const auto& b = found->windows[i];
    EXPECT_EQ(std::tie(a.first, a.last), std::tie(b.first, b.last)) << "tap " << i + 1;
  }

  // The narrowest alone, each window looked for only as far as the
  // narrowest so far, is the same figure from fewer tries.
  proving::Solver alone(levels, 1, o);
  const auto narrowest = alone.narrowestWindow(*found);
  ASSERT_TRUE(narrowest.has_value());
  EXPECT_EQ(*narrowest, again.windows[static_cast<size_t>(again.narrowest())].frames());
  EXPECT_LT(alone.tries(), exact.tries());
  EXPECT_FALSE(alone.narrowestWindow(*found, *narrowest + 1).has_value());
}

TEST(SolverStop, ThrowsBetweenTriesOnceItsConditionHolds) {
  const auto dir = copyShippedContent("stopped", 2);
  const proving::Levels levels(dir);
  proving::SolverOptions o;
  o.jobs = 0;
  proving::Solver solver(levels, 1, o);
  int64_t asked = 0;
  solver.stopWhen([&asked] { return ++asked > 5; });
  EXPECT_THROW(solver.solve(), proving::SolverStopped);
  EXPECT_EQ(solver.tries(), 5);
}

}  // namespace
}  // namespace rs::test
