// Classic levels played through the executable, read back from its trace.
#include <gtest/gtest.h>

#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

bool activated(const GameRun& run, const std::string& path) {
  for (const auto& e : run.events("active", "object", path)) {
    if (e["active"] == true) return true;
  }
  return false;
}

// Level 1 holds four balls on a plain ring; a tap a second lets each stuck
// ball's pin turn well away before the next ball arrives.
constexpr const char* kWinLevel1 = "1.2 use\n2.2 use\n3.2 use\n4.2 use\n";
// The second ball follows the first so closely that it meets the first one's pin.
const char* kFailLevel1 = "1.5 use\n1.55 use\n";

TEST(ClassicLevel, WinStoresNextLevelAndLoadsItOnceAfterOneAndAHalfSeconds) {
  GameRun run = runGame({.scene = "1", .input = kWinLevel1, .frames = 480});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto writes = run.writes("yuklulevel");
  ASSERT_FALSE(writes.empty()) << "the level was not won";
  for (const auto& w : writes) EXPECT_EQ(w["value"], 2);
  // The last ball reports the win at the check line and again when it
  // sticks; only then, with no ball in flight, does the win stand.
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_GE(run.events("trigger", "trigger", "windurum").size(), 2u);
  const auto routines = run.events("routine", "name", "yenilevel");
  ASSERT_FALSE(routines.empty());
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 2u) << "the start and exactly one next-level load";
  EXPECT_EQ(loads[1]["index"], 2);
  const double firstReport = routines.front()["time"].get<double>();
  EXPECT_NEAR(loads[1]["time"].get<double>() - firstReport, 1.5, kFrame + 1e-9);
  EXPECT_TRUE(run.writes("death").empty()) << "the last ball met a pin";
  EXPECT_TRUE(run.events("trigger", "trigger", "windurum").size() >= 1);
  EXPECT_TRUE(run.events("trigger", "trigger", "wonekran").size() >= 1);
}

TEST(ClassicLevel, BallOnForbiddenSurfaceFailsTheLevel) {
  GameRun run = runGame({.scene = "1", .input = kFailLevel1, .frames = 160});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.writes("death").size(), 1u) << "the level did not fail once";
  EXPECT_EQ(run.writes("death")[0]["value"], 1);
  EXPECT_EQ(run.writes("devamet").at(0)["value"], 1);
  ASSERT_EQ(run.writes("skor").size(), 1u);
  EXPECT_EQ(run.writes("kaldiginyerden").size(), 1u);
  EXPECT_EQ(run.writes("kaldiginyerden")[0]["type"], "float");
  EXPECT_EQ(run.events("trigger", "trigger", "oyunsonu").size(), 1u);
  EXPECT_GE(run.events("trigger", "trigger", "halkabreak").size(), 1u);
  EXPECT_TRUE(activated(run, "EndScreen"));
  const auto best = run.events("text", "object", "EndScreen/BestScore");
  ASSERT_FALSE(best.empty());
  EXPECT_EQ(best.back()["text"], "Best Score = 0");
  EXPECT_TRUE(run.writes("yuklulevel").empty());
  // The first failure of a fresh store shows no continue button.
  EXPECT_FALSE(activated(run, "EndScreen/ContinueButton"));
}

TEST(ClassicLevel, LeftAloneFailsAfterOneHundredSecondsAndCountsAgainFromZero) {
  GameRun run = runGame({.scene = "1", .input = "", .frames = 6090});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto elapsed = run.writes("kaldiginyerden");
  ASSERT_EQ(elapsed.size(), 1u);
  EXPECT_GE(elapsed[0]["value"].get<double>(), 10000.0);
  EXPECT_LT(elapsed[0]["value"].get<double>(), 10002.0);
  EXPECT_NEAR(elapsed[0]["time"].get<double>(), 100.0, 2 * kFrame);
  // Nothing was in flight: no explosion, but the continue state is stored.
  EXPECT_EQ(run.writes("devamet").size(), 1u);
  EXPECT_EQ(run.writes("skor").size(), 1u);
  const auto texts = run.events("text", "object", "ScoreText");
  ASSERT_FALSE(texts.empty());
  bool restarted = false;
  for (const auto& t : texts) {
    if (t["time"].get<double>() > 100.0 && t["text"] == "Elapsed Time : 0") restarted = true;
  }
  EXPECT_TRUE(restarted);
}

TEST(ClassicLevel, FailureCounterCycleFromAFreshStore) {
  const auto dir = freshDir("death-cycle");
  const auto store = dir / "save.db";
  struct Expect {
    int death;
    bool button;
  };
  const Expect cycle[] = {{1, false}, {2, true},  {3, false}, {4, true},
                          {5, false}, {6, false}, {2, true}};
  for (const auto& step : cycle) {
    GameRun run = runGame({.scene = "1", .input = kFailLevel1, .frames = 160, .store = store});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.writes("death").size(), 1u);
    EXPECT_EQ(run.writes("death")[0]["value"], step.death);
    EXPECT_EQ(activated(run, "EndScreen/ContinueButton"), step.button) << "death " << step.death;
    size_t interstitials = 0;
    for (const auto& e : run.events("ad", "call", "show")) {
      if (e["format"] == "interstitial") ++interstitials;
    }
    EXPECT_EQ(interstitials, step.death == 5 ? 1u : 0u) << "death " << step.death;
  }
}

}  // namespace
}  // namespace rs::test

namespace rs::test {
namespace {

TEST(ClassicLevel, ATapAfterTheWinGoesOnAtOnceInsteadOfWaitingItsSecondAndAHalf) {
  GameRun waited = runGame({.scene = "1", .input = kWinLevel1, .frames = 600});
  ASSERT_EQ(waited.exitCode, 0) << waited.stderrText;
  const auto waitedLoads = waited.events("scene_load");
  ASSERT_GE(waitedLoads.size(), 2u);
  const double stood = waitedLoads[1]["time"].get<double>() - 1.5;
  // One tap a little after the win stood, well before the 1.5 s are over.
  const std::string tapped = std::string(kWinLevel1) + std::to_string(stood + 0.5) + " use\n";
  GameRun skipped = runGame({.scene = "1", .input = tapped, .frames = 600});
  ASSERT_EQ(skipped.exitCode, 0) << skipped.stderrText;
  const auto loads = skipped.events("scene_load");
  ASSERT_GE(loads.size(), 2u);
  EXPECT_EQ(loads[1]["index"], 2);
  EXPECT_LT(loads[1]["time"].get<double>(), stood + 0.6);
  EXPECT_GT(loads[1]["time"].get<double>(), stood + 0.4);
  EXPECT_EQ(skipped.writes("yuklulevel"), waited.writes("yuklulevel"));
}

TEST(ClassicLevel, AWinSavesTheScoreGradesTheLevelAndOpensTheNext) {
  const auto store = freshDir("stars") / "save.db";
  GameRun run = runGame({.scene = "1", .input = kWinLevel1, .frames = 300, .store = store});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto scores = run.writes("level1");
  ASSERT_FALSE(scores.empty());
  const int score = scores.back()["value"];
  EXPECT_GT(score, 9000);
  EXPECT_LE(score, 10000);
  const auto grade = run.writes("1");
  ASSERT_FALSE(grade.empty());
  EXPECT_GE(grade.back()["value"].get<int>(), 2);
  EXPECT_LE(grade.back()["value"].get<int>(), 4);
  ASSERT_FALSE(run.writes("2").empty());
  EXPECT_EQ(run.writes("2").back()["value"], 1);

  // A slower win later never lowers the grade.
  GameRun slow = runGame({.scene = "1",
                          .input = "5.2 use\n8.2 use\n11.2 use\n14.2 use\n",
                          .frames = 1000,
                          .store = store});
  ASSERT_EQ(slow.exitCode, 0) << slow.stderrText;
  ASSERT_FALSE(slow.writes("1").empty());
  EXPECT_EQ(slow.writes("1").back()["value"], grade.back()["value"]);
}

}  // namespace
}  // namespace rs::test

#include "engine/store/key_value_store.h"

namespace rs::test {
namespace {

TEST(ClassicLevel, AContinuedLevelPlaysOnToAWinAndTheNextLevelStaysItsOwn) {
  const auto store = freshDir("continue-win") / "save.db";
  // One failure before: this run's failure is the second, which offers the continue.
  engine::KeyValueStore::open(store, engine::Durability::Normal, nullptr)->setInt("death", 1);
  // The level reloads at the end of frame 478 (the video lasts 5 s); the taps
  // then come at the same times after its start as in a plain win.
  GameRun run = runGame({.scene = "1",
                         .input = "1.5 use\n1.55 use\n3.0 click EndScreen/ContinueButton\n"
                                  "@550 use\n@610 use\n@670 use\n@730 use\n",
                         .frames = 1000,
                         .store = store});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 3u) << "start, the continue, the next level";
  EXPECT_EQ(loads[1]["index"], 1);
  EXPECT_EQ(loads[2]["index"], 2);
  ASSERT_FALSE(run.writes("yuklulevel").empty());
  EXPECT_EQ(run.writes("devammi").back()["value"], 0);
  // Level 2 starts as itself, not as the continued level.
  const double lastLoad = loads[2]["time"];
  for (const auto& e : run.events("log")) {
    if (e["time"].get<double>() > lastLoad) {
      EXPECT_EQ(e["message"].get<std::string>().rfind("mebvcut lebel", 0), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rs::test
