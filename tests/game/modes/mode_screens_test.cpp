// What the modes do around a generated level, with levels proven without the solver: the
// endless run's requests ahead of the player, the pause panel's Retry, and the failure
// screen's best score.
#include <gtest/gtest.h>

#include "engine/media/text.h"
#include "game/vocabulary/stored_keys.h"
#include "tests/game/modes/fake_supply.h"
#include "tests/game/modes/mode_play.h"

namespace rs::test {
namespace {

using game::modes::Day;
using game::modes::kProvenAhead;
using game::proving::ProvingRequest;
using Record = engine::KeyValueStore::Record;

const Day kEve{2026, 12, 24};

std::string textOf(TestSession& run, const std::string& name) {
  engine::GameObject* o = run.world().findByName(name);
  return o ? o->requireComponent<engine::Text>().text() : "(no " + name + ")";
}

std::vector<ProvingRequest> endlessOnes(const std::vector<ProvingRequest>& all) {
  std::vector<ProvingRequest> out;
  for (const ProvingRequest& r : all) {
    if (r.label.mode == game::generation::LevelMode::endless) out.push_back(r);
  }
  return out;
}

// In a window, where answers are taken as they come.
struct WindowRun {
  std::vector<ProvingRequest> requests;
  ModePlay run{nullptr, true, std::make_unique<FakeSupply>(&requests)};
};

TEST(EndlessAhead, TheLevelsAfterTheOnePlayingAreAskedForEachFromTheProofBefore) {
  WindowRun w;
  w.run.modes().startEndless(9);
  w.run.frames(1);
  ASSERT_EQ(textOf(w.run, "LevelText"), "Level 1");
  std::vector<ProvingRequest> asked = endlessOnes(w.requests);
  ASSERT_EQ(asked.size(), static_cast<size_t>(kProvenAhead + 1));
  for (size_t k = 0; k < asked.size(); ++k) {
    const auto level = static_cast<int32_t>(k);
    EXPECT_EQ(asked[k].difficulty, level);
    EXPECT_EQ(asked[k].firstSeed, game::modes::endlessLevelSeed(9, level));
    if (k == 0) continue;
    const double before = FakeSupply::windowAt(level - 1);
    EXPECT_DOUBLE_EQ(asked[k].maxWindowSeconds, before) << "level " << k + 1;
    EXPECT_DOUBLE_EQ(asked[k].minWindowSeconds, before / 2.0) << "level " << k + 1;
    EXPECT_EQ(asked[k].widenAfter, game::modes::kNarrowingSeeds);
  }

  // The player reaches level 2: one more is asked for, no further.
  ASSERT_TRUE(w.run.modes().goOn());
  w.run.frames(1);
  EXPECT_EQ(textOf(w.run, "LevelText"), "Level 2");
  asked = endlessOnes(w.requests);
  ASSERT_EQ(asked.size(), static_cast<size_t>(kProvenAhead + 2));
  EXPECT_EQ(asked.back().difficulty, kProvenAhead + 1);

  // A new run: what the old one still has on the worker is dropped, its own is not.
  w.run.world().loadScene(0);
  w.run.frames(1);
  w.run.modes().startEndless(10);
  w.run.frames(1);
  asked = endlessOnes(w.requests);
  for (const ProvingRequest& r : asked) {
    ASSERT_TRUE(r.dropped);
    EXPECT_EQ(r.dropped->load(), r.firstSeed != game::modes::endlessLevelSeed(10, r.difficulty))
        << "difficulty " << r.difficulty;
  }
  EXPECT_EQ(textOf(w.run, "LevelText"), "Level 1");
}

// The pause panel's Retry loads the level's scene again, as the window's panel does.
void retryFromThePausePanel(ModePlay& run) {
  run.world().setPaused(true, "key");
  run.frames(1);
  run.world().setPaused(false, "retry");
  run.world().loadScene(run.world().activeSceneIndex());
  run.frames(2);
}

TEST(PausePanelRetry, CountsATryOfTheDayAsTheEndScreensRetryDoes) {
  WindowRun w;
  w.run.modes().startDaily(kEve);
  w.run.frames(1);
  const int32_t scene = w.run.world().activeSceneIndex();
  ASSERT_GT(scene, 100);
  EXPECT_EQ(w.run.store().record(game::record::kDaily, "2026-12-24").at(game::record::kTries), 1);
  retryFromThePausePanel(w.run);
  EXPECT_EQ(w.run.world().activeSceneIndex(), scene);
  EXPECT_EQ(w.run.store().record(game::record::kDaily, "2026-12-24").at(game::record::kTries), 2);
  EXPECT_EQ(textOf(w.run, "LevelText"), "Level 12-24");
}

TEST(PausePanelRetry, StartsTheEndlessRunAgainAsTheEndScreensRetryDoes) {
  WindowRun w;
  w.run.modes().startEndless(3);
  w.run.frames(1);
  ASSERT_TRUE(w.run.modes().goOn());
  w.run.frames(1);
  ASSERT_EQ(textOf(w.run, "LevelText"), "Level 2");
  const auto runs = [&] {
    return w.run.store()
        .record(game::record::kEndless, game::record::kBest)
        .at(game::record::kRuns);
  };
  EXPECT_EQ(runs(), 1);
  retryFromThePausePanel(w.run);
  EXPECT_EQ(textOf(w.run, "LevelText"), "Level 1");
  EXPECT_EQ(runs(), 2);
  // On the run's first level it plays on from there, counted once.
  retryFromThePausePanel(w.run);
  EXPECT_EQ(textOf(w.run, "LevelText"), "Level 1");
  EXPECT_EQ(runs(), 3);
}

// A failure of a generated level shows its mode's record as the best score, whatever the
// save has under a numbered level's score key.
TEST(GeneratedFailureScreen, TheBestScoreIsTheModesRecord) {
  WindowRun w;
  w.run.store().setRecord(game::record::kDaily, "2026-12-24",
                          {{game::record::kTries, 3},
                           {game::record::kWins, 1},
                           {game::record::kBestTime, 734},
                           {game::record::kStars, 2}});
  w.run.store().setRecord(
      game::record::kEndless, game::record::kBest,
      {{game::record::kLevels, 4}, {game::record::kSeed, 8}, {game::record::kRuns, 2}});
  struct Case {
    bool daily;
    const char* shown;
  };
  for (const Case c : {Case{true, "Best Score = 9266"}, Case{false, "Best Score = 4"}}) {
    if (c.daily) {
      w.run.modes().startDaily(kEve);
    } else {
      w.run.modes().startEndless(8);
    }
    w.run.frames(1);
    const int32_t scene = w.run.world().activeSceneIndex();
    ASSERT_GT(scene, 100);
    w.run.store().setInt(game::key::levelScore(scene), 5555);
    w.run.tapToLose();
    ASSERT_TRUE(w.run.runUntilMode("failed")) << w.run.trace().text();
    w.run.frames(2);
    EXPECT_EQ(textOf(w.run, "BestScore"), c.shown);
    w.run.world().loadScene(0);
    w.run.frames(1);
  }
}

}  // namespace
}  // namespace rs::test
