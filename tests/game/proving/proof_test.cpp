// What the player will be offered: a year of daily levels and an endless
// run, each proven winnable with every tap window at least the floor, the
// endless levels harder step by step and never by a cliff, and each the same
// level again from its seed. The generator's own tests check that a seed
// makes the same scene in two processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "game/generation/generator.h"
#include "game/modes/endless_steps.h"
#include "game/proving/level_run.h"
#include "game/proving/prover.h"
#include "game/proving/solver.h"
#include "game/proving/steering.h"

namespace rs::test {
namespace {

namespace proving = game::proving;
namespace generation = game::generation;
namespace modes = game::modes;

const std::filesystem::path kContent = std::filesystem::path(RS_SOURCE_DIR) / "content";
constexpr double kFloor = 0.060;
// Whole frames: 4 frames are 66.7 ms, over the floor.
constexpr double kHair = 1e-9;
constexpr double kFloorFrames = 4;  // the fewest whole frames of 1/60 s over the floor
// The daily level's difficulty, the same every day.
constexpr int32_t kDailyDifficulty = 3;
constexpr int32_t kSeedsPerRequest = modes::kSeedsPerRequest;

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

// A steered level is its seed's at the speed of its ring, which is one the generator draws
// at the difficulty and faster or slower than the drawn one as its windows needed.
void expectSameFromItsSeed(const proving::ProvenLevel& answer, const generation::LevelLabel& label,
                           const std::string& what) {
  auto again = generation::generateLevel(answer.level.seed, answer.level.difficulty, label);
  if (answer.steered) {
    const int64_t speed = generation::ringSpeedOf(answer.level);
    const generation::RingSpeeds speeds = generation::ringSpeeds(answer.level.difficulty);
    EXPECT_NE(speed, generation::ringSpeedOf(again)) << what;
    EXPECT_LE(std::llabs(speed), speeds.fastest) << what;
    EXPECT_GE(std::llabs(speed), speeds.slowest) << what;
    again = generation::withRingSpeed(again, speed, label);
  }
  EXPECT_EQ(again.scene, answer.level.scene) << what;
  EXPECT_EQ(again.row, answer.level.row) << what;
}

constexpr int32_t kDatesPerBlock = 12;

// Under the sanitizers a proof costs tens of times its release cost: there the
// year is sampled (a date a quarter, 29 February among them) and the endless
// run is cut to its first steps, which still run every path of the prover
// under the checks; the release suite proves every date and all fifty steps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSampled = true;
#else
constexpr bool kSampled = false;
#endif
bool sampledOut(size_t dateIndex) {
  // 1 January, 29 February, 1 July, 31 December.
  return kSampled && dateIndex != 0 && dateIndex != 59 && dateIndex != 182 && dateIndex != 365;
}

class DailyProof : public ::testing::TestWithParam<int32_t> {};

TEST_P(DailyProof, EachDateIsProvenFairAndTheSameFromItsSeed) {
  const auto dates = yearOfDates();
  ASSERT_EQ(dates.size(), 366u);
  proving::Levels levels(kContent);
  const auto first = static_cast<size_t>(GetParam());
  const size_t last = std::min(dates.size(), first + kDatesPerBlock);
  for (size_t i = first; i < last; ++i) {
    if (sampledOut(i)) continue;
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
    EXPECT_FALSE(answer.steered) << date.text() << ": a day's level is the one its seed draws";
    expectSameFromItsSeed(answer, request.label, date.text());
    expectReplayWins(levels, answer, date.text());
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, DailyProof, ::testing::Range(0, 366, kDatesPerBlock),
                         [](const auto& p) { return "From" + std::to_string(p.param); });

// The endless run of one seed, its 50 levels as the game asks for them: the difficulty one
// step up each, each level's narrowest window no wider than the last one's and at least half
// of it, steered toward the generator's curve; a step whose first seeds give no level that
// narrow takes the narrowest it proved (how many did not is written to the test's record,
// and each such step to its output). Each level is proven as it is offered, steered or not. Seeds
// of one step are proven four at a time, each in a folder of its own, and the step is settled by
// seed order as the game's request settles it, so the run is the same however the threads finish.
TEST(EndlessProof, FiftyStepsHarderEachTimeAndNeverByACliff) {
  constexpr int32_t kSteps = kSampled ? 3 : 50;
  constexpr int32_t kLanes = 4;
  constexpr uint64_t kRunSeed = 7;
  std::vector<std::unique_ptr<proving::Levels>> lanes;
  for (int32_t i = 0; i < kLanes; ++i) lanes.push_back(std::make_unique<proving::Levels>(kContent));
  std::optional<proving::ProvenLevel> last;
  int32_t narrowed = 0;
  for (int32_t step = 0; step < kSteps; ++step) {
    const proving::ProvingRequest asked =
        modes::endlessRequest(kRunSeed, step, last ? &last->proof : nullptr);
    // What a steered request takes as drawn: near its aim, inside the bounds.
    std::optional<proving::SteerAim> aim;
    if (asked.steer) {
      aim = proving::steerAim(std::max(kFloor, asked.minWindowSeconds), asked.maxWindowSeconds,
                              generation::curveWindow(step),
                              engine::ticksToSeconds(lanes[0]->frameTicks()));
    }
    // Each seed alone, answered as the game's request would answer it were it the first:
    // inside the bounds, wider (its windows measured whole), or none.
    std::vector<proving::ProvenLevel> seeds;
    std::optional<proving::ProvenLevel> taken;
    while (!taken && static_cast<int32_t>(seeds.size()) < asked.maxSeeds) {
      const auto k = static_cast<int32_t>(seeds.size());
      std::vector<std::future<proving::ProvenLevel>> batch;
      for (int32_t lane = 0; lane < kLanes && k + lane < asked.maxSeeds; ++lane) {
        proving::ProvingRequest one = asked;
        one.firstSeed += static_cast<uint64_t>(k + lane);
        one.maxSeeds = 1;
        if (one.widenAfter >= 0) one.widenAfter = 0;
        batch.push_back(std::async(std::launch::async, [&, one, lane] {
          return proving::proveRequest(*lanes[static_cast<size_t>(lane)], one, byFrames());
        }));
      }
      for (auto& f : batch) seeds.push_back(f.get());
      // The game's rule: the first seed inside the bounds (and, steered, near the aim),
      // unless widenAfter seeds (or the first proven, if later) went by without one; then the
      // widest of them inside the bounds, else the narrowest of them proven.
      const auto tried = static_cast<int32_t>(seeds.size());
      std::optional<int32_t> first;
      for (int32_t i = 0; i < tried && !first; ++i) {
        if (seeds[static_cast<size_t>(i)].found) first = i;
      }
      if (!first) continue;
      const int32_t widenAfter = asked.widenAfter < 0 ? asked.maxSeeds : asked.widenAfter;
      const int32_t limit = std::min(asked.maxSeeds, std::max(widenAfter, *first + 1));
      std::optional<int32_t> narrowest, widestUnder;
      for (int32_t i = *first; i < std::min(tried, limit) && !taken; ++i) {
        const proving::ProvenLevel& s = seeds[static_cast<size_t>(i)];
        if (!s.found) continue;
        const double w = s.proof.narrowestWindowSeconds;
        if (!s.widened && (!aim || w + kHair >= aim->near)) {
          taken = s;
        } else if (!s.widened) {
          const auto& best = seeds[static_cast<size_t>(widestUnder.value_or(i))];
          if (!widestUnder || w > best.proof.narrowestWindowSeconds) widestUnder = i;
        } else {
          const auto& best = seeds[static_cast<size_t>(narrowest.value_or(i))];
          if (!narrowest || w < best.proof.narrowestWindowSeconds) narrowest = i;
        }
      }
      if (!taken && tried >= limit) {
        taken = seeds[static_cast<size_t>(widestUnder ? *widestUnder : *narrowest)];
      }
    }
    const std::string what = "step " + std::to_string(step + 1);
    ASSERT_TRUE(taken) << what << ": no level proven in " << asked.maxSeeds << " seeds";
    if (!taken->widened) ++narrowed;
    if (taken->widened) {
      std::printf("endless step %d widened to %.1f ms after %d seeds\n", step + 1,
                  taken->proof.narrowestWindowSeconds * 1000.0, asked.widenAfter);
    }
    const double window = taken->proof.narrowestWindowSeconds;
    const generation::LevelLabel& label = asked.label;
    EXPECT_EQ(taken->level.difficulty, step) << what;
    EXPECT_GE(window + kHair, kFloor) << what;
    if (last) {
      const double before = last->proof.narrowestWindowSeconds;
      EXPECT_GE(window + kHair, before / 2.0) << what << ": a cliff after " << before;
      if (!taken->widened) {
        EXPECT_LE(window, before + kHair) << what;
      } else {
        // Steered, a step widens only after a level of the floor's whole frames, where the
        // bounds leave that one width of window and no speed of the difficulty may give it.
        EXPECT_LE(before, kFloorFrames / 60.0 + kHair) << what << ": widened after " << before;
      }
    }
    expectSameFromItsSeed(*taken, label, what);
    expectReplayWins(*lanes[0], *taken, what);
    last = taken;
  }
  RecordProperty("narrowedSteps", narrowed);
  std::printf("endless run: %d of %d steps no wider than the step before\n", narrowed, kSteps);
}

}  // namespace
}  // namespace rs::test
