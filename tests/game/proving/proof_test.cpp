// What the player will be offered: a year of daily levels and an endless
// run, each proven winnable with every tap window at least the floor, the
// endless levels harder step by step and never by a cliff, and each the same
// level again from its seed. The generator's own tests check that a seed
// makes the same scene in two processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/generation/generator.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"
#include "game/proving/solver.h"

namespace rs::test {
namespace {

namespace proving = game::proving;
namespace generation = game::generation;

const std::filesystem::path kContent = std::filesystem::path(RS_SOURCE_DIR) / "content";
constexpr double kFloor = 0.060;
// Whole frames: 4 frames are 66.7 ms, over the floor.
constexpr double kHair = 1e-9;
// The daily level's difficulty, the same every day.
constexpr int32_t kDailyDifficulty = 3;
constexpr int32_t kSeedsPerRequest = 50;

struct Date {
  int32_t year, month, day;
  std::string text() const {
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", year, month, day);
    return s;
  }
};

// The dates of a leap year, 29 February among them: 366 in a row.
std::vector<Date> yearOfDates() {
  constexpr int32_t kLengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<Date> out;
  for (int32_t m = 1; m <= 12; ++m) {
    for (int32_t d = 1; d <= kLengths[m - 1]; ++d) out.push_back({2028, m, d});
  }
  return out;
}

// The frame budget alone: a proof here is the same on a busy machine or
// under a sanitizer, where the wall clock would give seeds up.
proving::ProofOptions byFrames() {
  proving::ProofOptions o;
  o.budgetSeconds = 1e9;
  return o;
}

// The proof's taps, played from the start in a solver of their own, win.
void expectReplayWins(proving::Levels& levels, const proving::ProvenLevel& answer,
                      const std::string& what) {
  levels.setExtraScene(answer.level.scene);
  proving::SolverOptions o;
  o.jobs = 0;
  proving::Solver fresh(levels, levels.extraScene(), o);
  const auto& played = fresh.replay(answer.proof.taps);
  EXPECT_EQ(played.outcome, proving::TapOutcome::Wins) << what;
  EXPECT_EQ(played.winFrame, answer.proof.winFrame) << what;
  EXPECT_EQ(played.hookErrors, 0) << what;
}

void expectSameFromItsSeed(const proving::ProvenLevel& answer, const generation::LevelLabel& label,
                           const std::string& what) {
  const auto again = generation::generateLevel(answer.level.seed, answer.level.difficulty, label);
  EXPECT_EQ(again.scene, answer.level.scene) << what;
  EXPECT_EQ(again.row, answer.level.row) << what;
}

constexpr int32_t kDatesPerBlock = 12;

class DailyProof : public ::testing::TestWithParam<int32_t> {};

TEST_P(DailyProof, EachDateIsProvenFairAndTheSameFromItsSeed) {
  const auto dates = yearOfDates();
  ASSERT_EQ(dates.size(), 366u);
  proving::Levels levels(kContent);
  const auto first = static_cast<size_t>(GetParam());
  const size_t last = std::min(dates.size(), first + kDatesPerBlock);
  for (size_t i = first; i < last; ++i) {
    const Date& date = dates[i];
    proving::ProvingRequest request;
    request.firstSeed = generation::dailySeed(date.year, date.month, date.day);
    request.difficulty = kDailyDifficulty;
    request.label = {date.text().substr(5), generation::LevelMode::daily};
    request.minWindowSeconds = kFloor;
    request.maxSeeds = kSeedsPerRequest;
    const auto answer = proving::proveRequest(levels, request, byFrames());
    ASSERT_TRUE(answer.found) << date.text() << ": no level proven in " << answer.seedsTried
                              << " seeds";
    EXPECT_GE(answer.proof.narrowestWindowSeconds + kHair, kFloor) << date.text();
    expectSameFromItsSeed(answer, request.label, date.text());
    expectReplayWins(levels, answer, date.text());
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyProof, ::testing::Range(0, 366, kDatesPerBlock),
                         [](const auto& p) { return "From" + std::to_string(p.param); });

// The endless run: 50 levels, the difficulty one step up each, each level's
// narrowest window no wider than the last one's and at least half of it. A
// step whose first seeds give no level that narrow takes the first level
// proven at least half as wide (the run asks again without the upper bound);
// how many did is written to the test's record. Seeds of one step are
// proven four at a time, each in a folder of its own, and a seed stops once
// one before it settles the step: the first acceptable by seed is taken, so
// the run is the same however the threads finish.
TEST(EndlessProof, FiftyStepsHarderEachTimeAndNeverByACliff) {
  constexpr int32_t kSteps = 50;
  constexpr int32_t kLanes = 4;
  constexpr int32_t kNarrowingSeeds = 12;
  constexpr uint64_t kRunSeed = 7;
  std::vector<std::unique_ptr<proving::Levels>> lanes;
  for (int32_t i = 0; i < kLanes; ++i) lanes.push_back(std::make_unique<proving::Levels>(kContent));
  double last = 0.0;
  int32_t narrowed = 0;
  for (int32_t step = 0; step < kSteps; ++step) {
    const uint64_t firstSeed = kRunSeed * 1000003u + static_cast<uint64_t>(step) * 1009u;
    const generation::LevelLabel label{std::to_string(step + 1), generation::LevelMode::endless};
    proving::ProofOptions options = byFrames();
    options.minWindowSeconds = step == 0 ? kFloor : std::max(kFloor, last / 2.0);
    std::optional<proving::ProvenLevel> strict;
    std::optional<proving::ProvenLevel> relaxed;
    for (int32_t k = 0; k < kSeedsPerRequest && !strict; k += kLanes) {
      if (k >= kNarrowingSeeds && relaxed) break;
      // A lane stops once a lane before it has a level that settles the step.
      const bool narrowing = k < kNarrowingSeeds;
      std::atomic<int32_t> settled{kLanes};
      std::vector<std::future<proving::ProvenLevel>> batch;
      for (int32_t lane = 0; lane < kLanes && k + lane < kSeedsPerRequest; ++lane) {
        proving::ProvingRequest one;
        one.firstSeed = firstSeed + static_cast<uint64_t>(k + lane);
        one.difficulty = step;
        one.label = label;
        one.maxSeeds = 1;
        batch.push_back(std::async(std::launch::async, [&, one, lane] {
          auto answer = proving::proveRequest(*lanes[static_cast<size_t>(lane)], one, options,
                                              [&settled, lane] { return settled.load() < lane; });
          const bool settles =
              answer.found &&
              (!narrowing || step == 0 || answer.proof.narrowestWindowSeconds <= last + kHair);
          for (int32_t was = settled.load(); settles && lane < was;) {
            if (settled.compare_exchange_weak(was, lane)) break;
          }
          return answer;
        }));
      }
      for (auto& f : batch) {
        proving::ProvenLevel answer = f.get();
        if (!answer.found) continue;
        const bool narrower = step == 0 || answer.proof.narrowestWindowSeconds <= last + kHair;
        if (narrower && !strict && k < kNarrowingSeeds) strict = answer;
        if (!relaxed) relaxed = answer;
      }
    }
    const std::string what = "step " + std::to_string(step + 1);
    ASSERT_TRUE(strict || relaxed)
        << what << ": no level proven in " << kSeedsPerRequest << " seeds";
    const proving::ProvenLevel& taken = strict ? *strict : *relaxed;
    if (strict) ++narrowed;
    const double window = taken.proof.narrowestWindowSeconds;
    EXPECT_EQ(taken.level.difficulty, step) << what;
    EXPECT_GE(window + kHair, kFloor) << what;
    if (step > 0) {
      EXPECT_GE(window + kHair, last / 2.0) << what << ": a cliff after " << last;
    }
    expectSameFromItsSeed(taken, label, what);
    expectReplayWins(*lanes[0], taken, what);
    last = window;
  }
  RecordProperty("narrowedSteps", narrowed);
  std::printf("endless run: %d of %d steps no wider than the step before\n", narrowed, kSteps);
}

}  // namespace
}  // namespace rs::test
