// The rewarded continue played through the executable: a level failed at its
// second failure, the continue button, the video watched or closed, as the
// local advertising service and the input script's "ad" lines play them.
#include <gtest/gtest.h>

#include "game/vocabulary/text_format.h"
#include "tests/kit/content_copy.h"
#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

constexpr int32_t kClassic = 1;
constexpr int32_t kTimed = 4;
const char* kUnit = "local-unit-1234567890123456/1234567890";
// The first ball sticks; the third meets the second one's pin: the level fails
// at about 2.7 s with three balls left at the failing launch.
const char* kFail = "1.2 use\n2.5 use\n2.55 use\n";
const char* kWatched = "3.5 ad watched\n4.0 click ContinueButton\n";
const char* kClosed = "3.5 ad closed\n4.0 click ContinueButton\n";

const std::string& content() {
  static const std::string dir = [] {
    ContentCopy c("continue-run");
    // In place of the shipped continue, made once per run for every level.
    c.removeAutoloadedComponent("reklamdeneme");
    c.removeAutoloadedComponent("reklamodulzamanli");
    c.addRoot(kClassic, objectWith("Continue", {"reklamdeneme"}));
    c.bindContinueButton(kClassic, "Continue", "reklamdeneme");
    c.addRoot(kTimed, objectWith("Continue", {"reklamodulzamanli"}));
    c.bindContinueButton(kTimed, "Continue", "reklamodulzamanli");
    c.save();
    return c.dir().string();
  }();
  return dir;
}

// A run of the level with one failure behind it, so the next shows the button.
GameRun runSecondFailure(int32_t scene, const std::string& input, int64_t frames,
                         const std::string& dir = content()) {
  const auto store = freshDir("continue-store-" + std::to_string(scene)) / "save.db";
  seedStore(store, {{"death", 1}});
  return runGame({.content = dir,
                  .scene = std::to_string(scene),
                  .input = input,
                  .frames = frames,
                  .store = store});
}

bool activated(const GameRun& run, const std::string& path) {
  for (const auto& e : run.events("active", "object", path)) {
    if (e["active"] == true) return true;
  }
  return false;
}

double timeOf(const nlohmann::json& e) {
  return e["time"].get<double>();
}

// The rewarded video's shows and signals, in order.
std::vector<std::string> videoStory(const GameRun& run) {
  std::vector<std::string> out;
  for (const auto& e : run.events("ad", "format", "rewarded")) {
    if (e.contains("signal")) out.push_back(e["signal"]);
    if (e.value("call", "") == "show") out.push_back("show");
  }
  return out;
}

std::vector<nlohmann::json> after(const std::vector<nlohmann::json>& events, double t) {
  std::vector<nlohmann::json> out;
  for (const auto& e : events) {
    if (timeOf(e) > t) out.push_back(e);
  }
  return out;
}

TEST(ContinueRun, ClassicVideoWatchedReloadsTheLevelWhereItFailed) {
  GameRun run = runSecondFailure(kClassic, std::string(kFail) + kWatched, 660);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_EQ(run.writes("death").at(0)["value"], 2);
  ASSERT_TRUE(activated(run, "EndScreen/ContinueButton"));
  const auto failedAt = run.writes("kaldiginyerden");
  ASSERT_EQ(failedAt.size(), 1u);
  const auto launches = run.writes("skore");
  ASSERT_FALSE(launches.empty());

  const auto story = videoStory(run);
  ASSERT_NE(std::find(story.begin(), story.end(), "rewarded"), story.end());
  const auto rewarded = run.events("ad", "signal", "rewarded").at(0);

  ASSERT_EQ(run.writes("devammi").size(), 1u);
  EXPECT_EQ(run.writes("devammi")[0]["value"], 1);
  ASSERT_EQ(run.writes("devamskor").size(), 1u);
  const int restored = run.writes("devamskor")[0]["value"];
  EXPECT_EQ(restored, launches.back()["value"].get<int>());
  EXPECT_EQ(restored, 3);
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["index"], kClassic);
  EXPECT_NEAR(timeOf(loads[1]), timeOf(rewarded), 1.0 / 60.0 + 1e-9);

  // The level starts again from the launcher count of the failing launch and
  // the elapsed time of the failure.
  const double t = timeOf(loads[1]);
  const auto counts = after(run.events("text", "object", "Launcher/Count"), t);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.front()["text"], std::to_string(restored));
  const auto scores = after(run.events("text", "object", "ScoreText"), t);
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores.front()["text"],
            "Elapsed Time : " + game::formatFixed(failedAt[0]["value"].get<float>(), 0));
  // The closed video that follows the reward asks for the next one.
  const auto closed = run.events("ad", "signal", "closed");
  ASSERT_FALSE(closed.empty());
  EXPECT_FALSE(after(run.events("ad", "unit", kUnit), timeOf(closed.back())).empty());
}

TEST(ContinueRun, ClassicVideoClosedEarlyLeavesTheEndScreenAndAsksForAnother) {
  GameRun run = runSecondFailure(kClassic, std::string(kFail) + kClosed, 420);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(activated(run, "EndScreen/ContinueButton"));
  const auto story = videoStory(run);
  ASSERT_GE(story.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 5),
            (std::vector<std::string>{"loaded", "show", "opened", "started", "closed"}));
  EXPECT_TRUE(run.writes("devammi").empty());
  EXPECT_TRUE(run.writes("devamskor").empty());
  EXPECT_EQ(run.events("scene_load").size(), 1u);
  for (const auto& e : run.events("active", "object", "EndScreen")) {
    EXPECT_NE(timeOf(e) > 1.0 && e["active"] == false, true) << "the end screen went away";
  }
  const auto closed = run.events("ad", "signal", "closed").at(0);
  bool requested = false;
  for (const auto& e : after(run.events("ad", "call", "load"), timeOf(closed) - 1e-9)) {
    requested = requested || e["unit"] == kUnit;
  }
  EXPECT_TRUE(requested) << "no new video was asked for";
}

TEST(ContinueRun, TimedVideoWatchedRestoresTheCountdownWithFiveSecondsMore) {
  GameRun run = runSecondFailure(kTimed, std::string(kFail) + kWatched, 660);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(activated(run, "EndScreen/ContinueButton"));
  const auto left = run.writes("zaman");
  ASSERT_EQ(left.size(), 1u);
  const float zaman = left[0]["value"].get<float>();
  EXPECT_GT(zaman, 7.0f) << "a ball failed the level, not the countdown";
  ASSERT_EQ(run.writes("zamanmi").size(), 1u);
  EXPECT_FLOAT_EQ(run.writes("zamanmi")[0]["value"].get<float>(), zaman);
  ASSERT_EQ(run.writes("devamskor").size(), 1u);
  const int restored = run.writes("devamskor")[0]["value"];
  EXPECT_EQ(restored, run.writes("skore").back()["value"].get<int>());
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["index"], kTimed);

  const double t = timeOf(loads[1]);
  const auto times = after(run.events("text", "object", "TimeText"), t);
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.front()["text"], "Time Left = " + game::formatFixed(zaman + 5.0f, 1));
  const auto counts = after(run.events("text", "object", "Launcher/Count"), t);
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.front()["text"], std::to_string(restored));
}

class ShippedPlacement : public ::testing::TestWithParam<int32_t> {};

// As the game ships: one object made once when the run starts holds both
// continue components, and every level's continue button has a relay to them.
TEST_P(ShippedPlacement, OneRewardContinuesTheLevelOnce) {
  const int32_t level = GetParam();
  GameRun run =
      runSecondFailure(level, std::string(kFail) + kWatched, 660, levelFixtures().string());
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.events("error").empty()) << run.events("error").front().dump();
  ASSERT_TRUE(activated(run, "EndScreen/ContinueButton"));
  size_t shows = 0;
  for (const auto& e : run.events("ad", "call", "show")) shows += e["format"] == "rewarded";
  EXPECT_EQ(shows, 1u);
  // Both components continue, with the same values.
  const auto pending = run.writes("devammi");
  ASSERT_EQ(pending.size(), 2u);
  for (const auto& w : pending) EXPECT_EQ(w["value"], 1);
  const auto counts = run.writes("devamskor");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0]["value"], 3);
  EXPECT_EQ(counts[1]["value"], 3);
  const auto loads = run.events("scene_load");
  ASSERT_EQ(loads.size(), 2u) << "the level is loaded once";
  EXPECT_EQ(loads[1]["index"], level);
  const auto shown = after(run.events("text", "object", "Launcher/Count"), timeOf(loads[1]));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front()["text"], "3");
}

INSTANTIATE_TEST_SUITE_P(ClassicAndTimed, ShippedPlacement, ::testing::Values(kClassic, kTimed),
                         [](const auto& p) {
                           return (p.param == kClassic ? "ClassicLevel" : "TimedLevel") +
                                  std::to_string(p.param);
                         });

}  // namespace
}  // namespace rs::test
