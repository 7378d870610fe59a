// What the end screens and the intro show, read back from a run's trace.
#include <gtest/gtest.h>

#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

std::filesystem::path outcomeLevels() {
  return std::filesystem::path(RS_FIXTURES_DIR) / "outcome";
}

// Whether the component of the object was switched on at some point.
bool everEnabled(const GameRun& run, const std::string& object) {
  for (const auto& e : run.events("enabled", "object", object)) {
    if (e["enabled"] == true) return true;
  }
  return false;
}

bool lastEnabled(const GameRun& run, const std::string& object) {
  const auto changes = run.events("enabled", "object", object);
  return !changes.empty() && changes.back()["enabled"] == true;
}

bool everActive(const GameRun& run, const std::string& object) {
  for (const auto& e : run.events("active", "object", object)) {
    if (e["active"] == true) return true;
  }
  return false;
}

TEST(EndScreens, AFailureShowsNoScoreOfAWin) {
  for (const char* scene : {"1", "4"}) {
    const GameRun run =
        runGame({.content = outcomeLevels(), .scene = scene, .input = "0.5 use\n", .frames = 120});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.writes("death").size(), 1u) << scene;
    EXPECT_TRUE(everEnabled(run, "FailText")) << scene;
    // The win reported at the check line showed its score; the failure took it.
    EXPECT_FALSE(lastEnabled(run, "EndScore")) << scene;
    EXPECT_FALSE(everEnabled(run, "TimesUp")) << "a ball, not the countdown, failed " << scene;
    EXPECT_FALSE(everActive(run, "Stars/Star1")) << scene;
  }
}

TEST(EndScreens, ATimedLevelThatRunsOutSaysTimesUp) {
  const GameRun run =
      runGame({.content = outcomeLevels(), .scene = "4", .input = "", .frames = 60 * 31});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.writes("death").size(), 1u);
  EXPECT_TRUE(everEnabled(run, "TimesUp"));
  EXPECT_TRUE(everEnabled(run, "FailText"));
  const auto texts = run.events("text", "object", "TimesUp");
  EXPECT_TRUE(texts.empty()) << "the text is the scene's own";
}

TEST(EndScreens, AWinShowsItsScoreAndTheStarsEarned) {
  for (const char* scene : {"3", "6"}) {
    const GameRun run = runGame(
        {.content = outcomeLevels(), .scene = scene, .input = "0.5 use\n0.6 use\n", .frames = 120});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto grade = run.writes(scene);
    ASSERT_FALSE(grade.empty()) << scene;
    const int stars = grade.back()["value"].get<int>() - 1;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(everActive(run, "Stars/Star" + std::to_string(k)), k <= stars)
          << scene << " star " << k;
    }
    EXPECT_TRUE(everEnabled(run, "EndScore")) << scene;
  }
}

// The shipped first level: its picture holds the first ball for 5 s once a
// run; a retry starts play at once.
TEST(Intro, ShownOnceARunAndItsLinesLeaveWithIt) {
  const GameRun run = runGame({.content = std::filesystem::path(RS_SOURCE_DIR) / "content",
                               .scene = "1",
                               .input = "5.5 use\n5.55 use\n7.0 click EndScreen/RestartButton\n"
                                        "7.5 use\n",
                               .frames = 600});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.writes("death").size(), 1u) << "the two balls should have met";
  EXPECT_EQ(run.events("routine", "name", "imageKapa").size(), 1u);
  // Its lines went when the picture did.
  for (const char* line : {"Intro/Line1", "Intro/Line4"}) {
    const auto off = run.events("active", "object", line);
    ASSERT_FALSE(off.empty()) << line;
    EXPECT_EQ(off.front()["active"], false);
    EXPECT_NEAR(off.front()["time"].get<double>(), 5.0, 0.05) << line;
  }
  // After the retry the tap at 7.5 s launches at once.
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 2u);
  bool launched = false;
  for (const auto& e : run.events("instantiate")) {
    if (e["time"].get<double>() > 7.4) launched = true;
  }
  EXPECT_TRUE(launched);
}

}  // namespace
}  // namespace rs::test

namespace rs::test {
namespace {

// Level 5 brings in the zone that speeds the ring up: its tip shows from the
// start and goes at the first tap, which launches all the same.
TEST(TipCard, ShownUntilTheFirstTapWhichStillLaunches) {
  const GameRun run = runGame({.content = std::filesystem::path(RS_SOURCE_DIR) / "content",
                               .scene = "5",
                               .input = "1.0 use\n",
                               .frames = 90});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto card = run.events("active", "object", "Tip/Card");
  ASSERT_EQ(card.size(), 2u);
  EXPECT_EQ(card[0]["active"], true);
  EXPECT_EQ(card[0]["frame"], 0);
  EXPECT_EQ(card[1]["active"], false);
  EXPECT_EQ(card[1]["time"], 1.0);
  const auto launches = run.events("instantiate", "template", "ball_mantik2");
  ASSERT_FALSE(launches.empty());
  EXPECT_EQ(launches[0]["time"], 1.0);
}

}  // namespace
}  // namespace rs::test
