// Timed levels: through the executable for whole plays, in process for the
// edge cases of the countdown.
#include <gtest/gtest.h>

#include "game/levels/game_manager2.h"
#include "tests/kit/game_run.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

constexpr int kTimedLevel = 4;  // a ten-second countdown, four balls, a plain ring

// True if one event in the list switched the object on, even when a later one switched it off
// again.
bool activated(const std::vector<nlohmann::json>& actives) {
  for (const auto& e : actives) {
    if (e["active"] == true) return true;
  }
  return false;
}

// The stored value 5 is the level after kTimedLevel. The last countdown text stays at 4.0 although
// the run goes on, which shows that the win stopped the clock.
TEST(TimedLevel, WonByTapsShowsTheWinScreenAndLoadsNoScene) {
  GameRun run =
      runGame({.scene = "4", .input = "1.2 use\n2.2 use\n3.2 use\n4.0 use\n", .frames = 600});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_FALSE(run.writes("yuklulevel").empty()) << "the level was not won";
  EXPECT_EQ(run.writes("yuklulevel")[0]["value"], 5);
  EXPECT_TRUE(activated(run.events("active", "object", "WinScreen")));
  // The single scene_load is the one that started the run.
  EXPECT_EQ(run.events("scene_load").size(), 1u) << "a timed win loads no scene";
  const auto times = run.events("text", "object", "TimeText");
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.back()["text"], "Time Left = 4.0");
  // Won: the countdown never fails the level afterwards.
  EXPECT_TRUE(run.writes("death").empty());
}

TEST(TimedLevel, CountdownRunsOutWithCaptionsInTurnAndStoresTheContinueState) {
  // At 60 frames a second 660 frames are 11 s, enough for the ten-second countdown to end.
  GameRun run = runGame({.scene = "4", .input = "", .frames = 660});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> order;
  for (const auto& e : run.events("enabled")) {
    const std::string o = e["object"];
    if (o == "Three" || o == "Two" || o == "One") {
      // Each caption leaves a "+" when shown and a "-" when hidden, so the list below also proves
      // that one is gone before the next appears.
      order.push_back(o + (e["enabled"] == true ? "+" : "-"));
    }
  }
  const std::vector<std::string> expected{"Three+", "Three-", "Two+", "Two-", "One+", "One-"};
  EXPECT_EQ(order, expected);
  for (const char* key : {"zaman", "kaldiginyerden2", "devamet", "skor", "death"}) {
    EXPECT_EQ(run.writes(key).size(), 1u) << key;
  }
  EXPECT_EQ(run.writes("devamet")[0]["value"], kTimedLevel);
  const double zaman = run.writes("zaman")[0]["value"];
  // The stored time is what was left at the failure: the level fails shortly before zero, not at
  // it.
  EXPECT_GT(zaman, 0.0);
  EXPECT_LT(zaman, 0.2);
}

TEST(TimedLevel, ContinueStartsTheCountdownFiveSecondsOnAndRestoresTheCounts) {
  LevelWorld w;
  // The saved state has to be in the store before the scene loads. The stored 0.1 s plus five
  // gives the 5.1 expected below, and 512.0 is shown without decimals.
  w.store().setInt("devammi", 1);
  w.store().setFloat("zamanmi", 0.1f);
  w.store().setInt("devamskor", 2);
  w.store().setFloat("kaldiginyerden2", 512.0f);
  w.load(kTimedLevel);
  w.frames(1);
  auto& gm = w.find<game::GameManager2>();
  EXPECT_EQ(gm.spawntop->skor, 2);
  const auto times = w.events("text", "object", "TimeText");
  ASSERT_FALSE(times.empty());
  // The first text is checked, not the last, because the countdown moves on with the frames.
  EXPECT_EQ(times.front()["text"], "Time Left = 5.1");
  const auto scores = w.events("text", "object", "ScoreText");
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores.front()["text"], "Score = 512");
}

TEST(TimedLevel, StartValueOfFifteenHundredthsFailsInTheFirstFrame) {
  LevelWorld w;
  w.load(kTimedLevel);
  w.frames(1);
  auto& gm = w.find<game::GameManager2>();
  // Set after a first frame, so that the next one counts down from it. A frame of 1/60 s leaves
  // about 0.133 s, still above zero, yet the level must fail.
  gm.time = 0.15f;
  w.frames(1);
  EXPECT_EQ(w.events("store", "key", "death").size(), 1u);
}

TEST(TimedLevel, AFrameLongerThanTheLastMomentStillFailsTheLevel) {
  LevelWorld w;
  w.load(kTimedLevel);
  w.frames(1);
  auto& gm = w.find<game::GameManager2>();
  gm.time = 0.3f;
  w.frames(1, 105);  // 0.35 s: from 0.3 straight past 0
  EXPECT_EQ(w.events("store", "key", "death").size(), 1u);
  // The time is held at exactly zero: 0.3 - 0.35 would otherwise leave -0.05.
  EXPECT_EQ(gm.time, 0.0f);
}

TEST(TimedLevel, StoredDeathOfSixBecomesOneSoTheNextFailureShowsTheButton) {
  LevelWorld w;
  w.store().setInt("death", 6);
  w.load(kTimedLevel);
  w.frames(2);
  w.find<game::GameManager2>().EndGame();
  const auto deaths = w.events("store", "key", "death");
  // The step from 6 to 1 leaves no store event. Only the failure writes, raising 1 to 2, so a
  // single event with the value 2 is expected.
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0]["value"], 2);
  EXPECT_TRUE(activated(w.events("active", "object", "EndScreen/ContinueButton")));
}

TEST(TimedLevel, AWinReportedAfterAFailureIsNoWin) {
  LevelWorld w;
  w.load(kTimedLevel);
  w.frames(1);
  auto& gm = w.find<game::GameManager2>();
  gm.EndGame();
  gm.wingame();
  // Thirty frames are half a second, which gives a win that starts late the time to show up in the
  // trace.
  w.frames(30);
  EXPECT_FALSE(activated(w.events("active", "object", "WinScreen")));
  EXPECT_TRUE(w.events("store", "key", "yuklulevel").empty());
  EXPECT_TRUE(w.events("trigger", "trigger", "windurum").empty());
  EXPECT_TRUE(w.events("trigger", "trigger", "wonekran").empty());
}

TEST(TimedLevel, TwoFailureReportsInOneFramePlayTheEndSoundTwiceAndFailOnce) {
  LevelWorld w;
  w.load(kTimedLevel);
  w.frames(1);
  auto& gm = w.find<game::GameManager2>();
  // No frame runs between the two calls. The sound and the log line come with each call, while the
  // death count is written for the first alone.
  gm.EndGame();
  gm.EndGame();
  EXPECT_EQ(w.events("sound", "object", "Game").size(), 2u);
  EXPECT_EQ(w.events("store", "key", "death").size(), 1u);
  EXPECT_EQ(w.events("log", "message", "endses caldi").size(), 2u);
}

}  // namespace
}  // namespace rs::test
