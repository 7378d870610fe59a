// When a run counts as won: a win is reported when the last ball is counted,
// but it stands only once no launched ball is in flight, and a failure before
// that (or after it was reported) leaves the run failed. Both modes, on the
// small levels of tests/fixtures/outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/store/key_value_store.h"
#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

std::filesystem::path outcomeLevels() {
  return std::filesystem::path(RS_FIXTURES_DIR) / "outcome";
}

enum class Mode { Classic, Timed };

struct OutcomeCase {
  const char* name;
  Mode mode;
  int32_t scene;
  const char* input;
  bool wins;
  int32_t deathBefore = 0;  // the stored "death" before the run
};

// Taps: the first ball at 0.5 s; a second 0.05 s or 0.1 s later is counted
// while the first is still in flight.
const OutcomeCase kCases[] = {
    {"ClassicLastBallMeetsAPinAfterTheCheckLine", Mode::Classic, 1, "0.5 use\n", false},
    {"TimedLastBallMeetsAPinAfterTheCheckLine", Mode::Timed, 4, "0.5 use\n", false},
    {"ClassicFirstBallFailsWhileTheLastIsInFlight", Mode::Classic, 2, "0.5 use\n0.55 use\n", false},
    {"TimedFirstBallFailsWhileTheLastIsInFlight", Mode::Timed, 5, "0.5 use\n0.55 use\n", false},
    {"ClassicWinWithBallsInFlightThatStick", Mode::Classic, 3, "0.5 use\n0.6 use\n", true},
    {"TimedWinWithBallsInFlightThatStick", Mode::Timed, 6, "0.5 use\n0.6 use\n", true},
    // The second failure offers the continue: the video, the level again with
    // its one ball, and a win of the continued level.
    {"ClassicContinueAfterTheLastBallFailed", Mode::Classic, 7,
     "0.5 use\n2.0 click EndScreen/ContinueButton\n9.0 use\n", true, 1},
    {"TimedContinueAfterTheLastBallFailed", Mode::Timed, 8,
     "0.5 use\n2.0 click EndScreen/ContinueButton\n9.0 use\n", true, 1},
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

// The index of the first event after `from` for which `match` holds.
template <class F>
std::optional<size_t> indexOf(const GameRun& run, size_t from, F match) {
  for (size_t i = from; i < run.trace.size(); ++i) {
    if (match(run.trace[i])) return i;
  }
  return std::nullopt;
}

bool isTrigger(const nlohmann::json& e, const char* object, const char* trigger) {
  return e["event"] == "trigger" && e["object"] == object && e["trigger"] == trigger;
}

bool lastEnabled(const GameRun& run, const std::string& object) {
  const auto changes = run.events("enabled", "object", object);
  return !changes.empty() && changes.back()["enabled"] == true;
}

class LevelOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(LevelOutcome, AFailedRunNeverCountsAsAWin) {
  const OutcomeCase& c = GetParam();
  const auto store = freshDir(std::string("outcome-") + c.name) / "save.db";
  if (c.deathBefore) {
    engine::KeyValueStore::open(store, engine::Durability::Normal, nullptr)
        ->setInt("death", c.deathBefore);
  }
  const GameRun run = runGame({.content = outcomeLevels(),
                               .scene = std::to_string(c.scene),
                               .input = c.input,
                               .frames = 720,
                               .store = store});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(run.events("error").empty()) << run.stderrText;
  const std::string n = std::to_string(c.scene);
  // In every case the win is reported at the check line first.
  const auto reported =
      indexOf(run, 0, [](const auto& e) { return isTrigger(e, "Ring", "windurum"); });
  ASSERT_TRUE(reported.has_value());
  const auto stands = indexOf(
      run, 0, [](const auto& e) { return e["event"] == "store" && e["key"] == "yuklulevel"; });
  const auto loads = run.events("scene_load");
  const auto winScreen = run.events("active", "object", "WinScreen");

  if (!c.wins) {
    EXPECT_EQ(run.writes("death").size(), 1u);
    EXPECT_FALSE(stands.has_value()) << "the next level was stored";
    EXPECT_TRUE(run.writes("devammi").empty());
    EXPECT_TRUE(run.writes("level" + n).empty()) << "a score was saved";
    EXPECT_TRUE(run.writes(n).empty()) << "a grade was saved";
    EXPECT_EQ(loads.size(), 1u) << "only the start: no next level";
    EXPECT_TRUE(winScreen.empty()) << "no Next button";
    EXPECT_TRUE(run.events("trigger", "trigger", "wonekran").empty());
    EXPECT_TRUE(run.events("routine", "name", "yenilevel").empty());
    // What the player is left with is the failure screen alone.
    EXPECT_FALSE(lastEnabled(run, "WonText"));
    EXPECT_TRUE(lastEnabled(run, "FailText"));
    const auto ring = run.events("trigger", "object", "Ring");
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring.back()["trigger"], "halkabreak") << "the ring stays green";
    return;
  }

  ASSERT_TRUE(stands.has_value()) << "the level was not won";
  EXPECT_EQ(run.writes("yuklulevel").back()["value"], c.scene + 1);
  EXPECT_EQ(run.writes("devammi").back()["value"], 0);
  // The win stands in the frame the last ball sticks, after it was reported.
  EXPECT_LT(*reported, *stands);
  std::optional<size_t> lastStick;
  for (size_t i = *reported; i < *stands; ++i) {
    if (isTrigger(run.trace[i], "Ring", "12")) lastStick = i;
  }
  ASSERT_TRUE(lastStick.has_value());
  EXPECT_EQ(run.trace[*lastStick]["frame"], run.trace[*stands]["frame"]);
  // The win's steps keep their order: stored, (Next), recorded, ring, next level.
  const auto recorded =
      indexOf(run, *stands, [](const auto& e) { return isTrigger(e, "Game", "wonekran"); });
  const auto green =
      indexOf(run, *stands, [](const auto& e) { return isTrigger(e, "Ring", "windurum"); });
  ASSERT_TRUE(recorded && green);
  EXPECT_LT(*recorded, *green);
  EXPECT_FALSE(run.writes("level" + n).empty()) << "no score saved";
  EXPECT_GE(run.writes(n).back()["value"].get<int>(), 2) << "no stars";
  const double standTime = run.trace[*stands]["time"];
  if (c.mode == Mode::Classic) {
    const auto next = run.events("scene_load", "index", c.scene + 1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0]["time"].get<double>() - standTime, 1.5, 1.0 / 60 + 1e-9);
    EXPECT_TRUE(winScreen.empty());
  } else {
    ASSERT_EQ(winScreen.size(), 1u);
    EXPECT_EQ(winScreen[0]["active"], true);
    EXPECT_EQ(winScreen[0]["time"].get<double>(), standTime) << "the Next button waits";
    EXPECT_TRUE(run.events("scene_load", "index", c.scene + 1).empty());
  }
  if (c.deathBefore) {
    // The continue reloaded the failed level itself, before any win.
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[1]["index"], c.scene);
    EXPECT_LT(loads[1]["time"].get<double>(), standTime);
    EXPECT_EQ(run.writes("devammi").front()["value"], 1);
  } else {
    EXPECT_TRUE(run.writes("death").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LevelOutcome, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace rs::test
