// The daily level and the endless run played in this process over the shipped content: each
// generated level proven, played to a win or a failure, its results in the records and never
// under a key of the numbered levels.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/media/text.h"
#include "game/vocabulary/stored_keys.h"
#include "tests/game/modes/mode_play.h"

namespace rs::test {
namespace {

using game::modes::Day;
using Record = engine::KeyValueStore::Record;

// A day whose first seed is proven: a sanitizer's build proves slowly.
const Day kEve{2026, 12, 24};

// Writes of the save's own keys, as opposed to a generated level's keys, which name their mode.
std::vector<Json> saveWrites(const TestSession& run) {
  std::vector<Json> out;
  for (const Json& e : run.events("store")) {
    if (!e.contains("mode")) out.push_back(e);
  }
  return out;
}

std::string textOf(TestSession& run, const std::string& name) {
  engine::GameObject* o = run.world().findByName(name);
  return o ? o->requireComponent<engine::Text>().text() : "(no " + name + ")";
}

bool activeNamed(TestSession& run, const std::string& name) {
  engine::GameObject* o = run.world().findByName(name);
  return o != nullptr && o->activeInHierarchy();
}

TEST(DailyLevel, AWinKeepsTheDaysResultAndTouchesNoNumberedProgress) {
  ModePlay run;
  run.store().setInt(game::key::kNextLevel, 7);
  run.store().setInt(game::key::kDeath, 3);
  run.modes().startDaily(kEve);
  run.frames(1);
  ASSERT_GT(run.world().activeSceneIndex(), 100) << "the day's level is the scene after the last";
  EXPECT_EQ(textOf(run, "LevelText"), "Level 12-24");
  run.tapProof();
  ASSERT_TRUE(run.runUntilMode("won")) << run.trace().text();
  const Json won = run.events("mode", "step", "won").back();

  const Record day = run.store().record(game::record::kDaily, "2026-12-24");
  EXPECT_EQ(day.at(game::record::kTries), 1);
  EXPECT_EQ(day.at(game::record::kWins), 1);
  EXPECT_EQ(day.at(game::record::kBestTime), won["time"].get<int64_t>());
  // The stars ask for about the proof's pace: played as proven, the win earns all three.
  EXPECT_EQ(day.at(game::record::kStars), 3);
  // The level wrote its keys (its win among them), all of them its own.
  EXPECT_FALSE(run.events("store", "key", game::key::kNextLevel).empty());
  EXPECT_TRUE(saveWrites(run).empty()) << saveWrites(run).front().dump();
  EXPECT_EQ(run.store().getInt(game::key::kNextLevel), 7);
  EXPECT_EQ(run.store().getInt(game::key::kDeath), 3);
  EXPECT_FALSE(run.store().has(game::key::levelScore(run.world().activeSceneIndex())));

  // Then back to the menu, never to a numbered level.
  ASSERT_TRUE(run.runUntil([&] { return run.world().activeSceneIndex() == 0; }, 5.0));
  EXPECT_TRUE(run.events("scene_load_failed").empty());
}

TEST(DailyLevel, AFailureCountsATryAndRetryPlaysTheSameLevelAgain) {
  ModePlay run;
  run.modes().startDaily(kEve);
  run.frames(1);
  const int32_t scene = run.world().activeSceneIndex();
  run.tapToLose();
  ASSERT_TRUE(run.runUntilMode("failed")) << run.trace().text();
  run.frames(2);
  EXPECT_TRUE(activeNamed(run, "EndScreen"));
  // The first failure of a level offers no continue, as on a numbered level.
  EXPECT_FALSE(activeNamed(run, "ContinueButton"));
  Record day = run.store().record(game::record::kDaily, "2026-12-24");
  EXPECT_EQ(day.at(game::record::kTries), 1);
  EXPECT_EQ(day.at(game::record::kWins), 0);
  EXPECT_FALSE(day.contains(game::record::kBestTime));

  ASSERT_TRUE(run.clickActive("RestartButton"));
  run.frames(1);
  EXPECT_EQ(run.world().activeSceneIndex(), scene);
  EXPECT_EQ(run.events("mode", "step", "play").size(), 2u);
  EXPECT_EQ(run.events("mode", "step", "ready").size(), 1u) << "a day's level is proven once";
  day = run.store().record(game::record::kDaily, "2026-12-24");
  EXPECT_EQ(day.at(game::record::kTries), 2);
  EXPECT_TRUE(saveWrites(run).empty()) << saveWrites(run).front().dump();
}

// Headless, a proof is waited for within the frame: two runs of the day write the same trace.
TEST(DailyLevel, TwoHeadlessRunsOfADayWriteTheSameTrace) {
  std::string traces[2];
  for (std::string& trace : traces) {
    ModePlay run;
    run.modes().startDaily(kEve);
    run.frames(3);
    trace = run.trace().text();
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find("\"step\":\"ready\""), std::string::npos);
}

TEST(DailyLevel, TheMenuListsPastDaysWithTheirResults) {
  ModePlay run;
  run.store().setRecord(game::record::kDaily, "2026-12-23",
                        {{game::record::kTries, 4}, {game::record::kWins, 0}});
  run.store().setRecord(game::record::kDaily, "2026-12-24",
                        {{game::record::kTries, 2},
                         {game::record::kWins, 1},
                         {game::record::kBestTime, 734},
                         {game::record::kStars, 2}});
  // A hand-edited save's entry that is no date is not listed.
  run.store().setRecord(game::record::kDaily, "yesterday", {{game::record::kTries, 1}});
  EXPECT_EQ(run.modes().pastDays(5),
            (std::vector<std::string>{"12-24: 2 stars", "12-23: not won"}));
  EXPECT_EQ(run.modes().pastDays(1).size(), 1u);
  EXPECT_EQ(run.modes().dailyLine(), "not played yet");
}

// Wins the level that plays now: its proof, then what takes it on (a timed level's Next).
void winLevel(ModePlay& run) {
  run.tapProof();
  ASSERT_TRUE(run.runUntilMode("won")) << run.trace().text();
  const size_t plays = run.events("mode", "step", "play").size();
  run.runUntil([&] { return run.events("mode", "step", "play").size() > plays; }, 3.0);
  if (run.events("mode", "step", "play").size() == plays) {
    ASSERT_TRUE(run.clickActive("NextButton"));
  }
  run.frames(1);
}

TEST(EndlessRun, LevelsRiseWithoutACliffAndTheRunEndsAtAFailureAfterOneContinue) {
  ModePlay run;
  run.modes().startEndless(42);
  run.frames(1);
  EXPECT_EQ(textOf(run, "LevelText"), "Level 1");
  winLevel(run);
  EXPECT_EQ(textOf(run, "LevelText"), "Level 2");

  const std::vector<Json> ready = run.events("mode", "step", "ready");
  ASSERT_EQ(ready.size(), 2u);
  const double first = ready[0]["window"].get<double>();
  const double second = ready[1]["window"].get<double>();
  EXPECT_LE(second, first + 1e-9);
  EXPECT_GE(second, first / 2.0 - 1e-9);
  EXPECT_GE(second, 0.060);
  const std::vector<Json> plays = run.events("mode", "step", "play");
  EXPECT_EQ(plays[1]["difficulty"], 1);
  EXPECT_EQ(plays[1]["level"], 2);
  EXPECT_EQ(
      run.store().record(game::record::kEndless, game::record::kBest),
      (Record{{game::record::kLevels, 1}, {game::record::kSeed, 42}, {game::record::kRuns, 1}}));

  // The first failure of the run offers the continue, whatever the level's count of failures.
  run.tapToLose();
  ASSERT_TRUE(run.runUntilMode("failed")) << run.trace().text();
  run.frames(2);
  ASSERT_TRUE(activeNamed(run, "ContinueButton"));
  ASSERT_TRUE(run.clickActive("ContinueButton"));
  ASSERT_TRUE(run.runUntilMode("continued", 10.0)) << run.trace().text();
  run.frames(1);
  EXPECT_EQ(textOf(run, "LevelText"), "Level 2");

  // The second ends the run: no continue left.
  run.tapToLose();
  ASSERT_TRUE(run.runUntilMode("ended")) << run.trace().text();
  run.frames(2);
  EXPECT_FALSE(activeNamed(run, "ContinueButton"));
  EXPECT_EQ(run.store().record(game::record::kEndless, game::record::kBest).at("levels"), 1);
  EXPECT_TRUE(saveWrites(run).empty()) << saveWrites(run).front().dump();

  // Retry starts the run again from its first level, already proven.
  const size_t proofs = run.events("mode", "step", "ready").size();
  ASSERT_TRUE(run.clickActive("RestartButton"));
  run.frames(1);
  EXPECT_EQ(textOf(run, "LevelText"), "Level 1");
  EXPECT_EQ(run.events("mode", "step", "ready").size(), proofs);
  EXPECT_EQ(run.store().record(game::record::kEndless, game::record::kBest).at("runs"), 2);
}

// The game's proving supply, whose answers wait until the test lets them out: a proof that
// takes its time, as in a window on a slow machine.
class HeldSupply final : public game::modes::LevelSupply {
 public:
  // `allowed`: how many answers may be given out so far.
  explicit HeldSupply(const int32_t* allowed)
      : real_(game::modes::provingSupply(std::string(RS_SOURCE_DIR) + "/content", {})),
        allowed_(allowed) {}
  void ask(game::proving::ProvingRequest request) override {
    ++asked_;
    real_->ask(std::move(request));
  }
  std::optional<game::proving::ProvenLevel> take() override {
    if (given_ >= *allowed_ || given_ == asked_) return std::nullopt;
    // Given out once the real worker has it: waited for here, so that the test is not timed.
    // (A bound only against a worker that never answers: a sanitizer's build is slow.)
    for (int waits = 0; waits < 600000; ++waits) {
      if (auto answer = real_->take()) {
        ++given_;
        return answer;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

 private:
  std::unique_ptr<game::modes::LevelSupply> real_;
  const int32_t* allowed_;
  int32_t asked_ = 0;
  int32_t given_ = 0;
};

TEST(ModesInAWindow, ALevelStillBeingProvenSaysSoAndIsNotSprungOnThePlayerElsewhere) {
  int32_t allowed = 0;
  ModePlay run(nullptr, true, std::make_unique<HeldSupply>(&allowed));
  run.frames(2);  // the menu shows: today's level is asked for at once
  engine::GameObject* line = run.world().findByName("DailyLine");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->requireComponent<engine::Text>().text(), "Preparing...");
  ASSERT_TRUE(run.clickActive("Daily"));
  run.frames(30);
  EXPECT_EQ(run.world().activeSceneIndex(), 0) << "the window goes on drawing the menu meanwhile";
  allowed = 1;
  run.frames(2);
  EXPECT_GT(run.world().activeSceneIndex(), 100);
  EXPECT_EQ(run.events("mode", "step", "ready").size(), 1u);

  // An endless run's next level still being proven when the level before is won: the win
  // screen says so. The player leaves for the menu; the proof comes in there and the menu
  // stays.
  run.world().loadScene(0);
  run.frames(1);
  allowed = 2;  // the run's first level, not the next
  run.modes().startEndless(5);
  ASSERT_TRUE(run.runUntilMode("play")) << run.trace().text();
  run.frames(1);
  ASSERT_GT(run.world().activeSceneIndex(), 100) << run.trace().text();
  run.tapProof();
  ASSERT_TRUE(run.runUntilMode("won")) << run.trace().text();
  if (run.clickActive("NextButton")) run.frames(1);
  ASSERT_TRUE(run.runUntilMode("preparing", 3.0)) << "the next level was not waited for";
  run.frames(1);
  EXPECT_EQ(textOf(run, "LevelText"), "Preparing...");
  EXPECT_TRUE(run.world().findByName("LevelText")->requireComponent<engine::Text>().isEnabled());
  run.world().loadScene(0);
  run.frames(1);
  allowed = 3;
  run.frames(5);
  EXPECT_EQ(run.world().activeSceneIndex(), 0);
  EXPECT_EQ(run.events("mode", "step", "play").size(), 2u) << "the day's and the run's first";
  EXPECT_EQ(run.events("mode", "step", "ready").size(), 3u);
}

}  // namespace
}  // namespace rs::test
