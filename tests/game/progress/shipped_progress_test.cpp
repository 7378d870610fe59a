// Progress through the shipped game, as a player meets it: a fresh save opens
// only level 1, a win opens level 2 in the menu's grid, and the stars follow
// how quickly the level was won.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/input/input_script.h"
#include "tests/kit/game_run.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(RS_SOURCE_DIR) / "content";

// A level's committed solution, read by the game's own script parser: the
// taps in ticks from the level's start.
std::vector<int64_t> solutionTaps(int level) {
  const auto script =
      engine::InputScript::load(kShipped / "solutions" / (std::to_string(level) + ".txt"), {});
  std::vector<int64_t> taps;
  for (const auto& e : script.events()) taps.push_back(e.ticks);
  return taps;
}

// The taps as a script, every one `seconds` later.
std::string script(const std::vector<int64_t>& taps, double seconds = 0.0) {
  std::ostringstream out;
  for (const int64_t t : taps) {
    out << std::to_string(static_cast<double>(t) / engine::kTicksPerSecond + seconds) << " use\n";
  }
  return out.str();
}

// The start speed of a level's ring, degrees per second, from its scene.
double ringSpeed(int level) {
  std::ifstream in(kShipped / "scenes" / (std::to_string(level) + ".json"));
  const auto scene = nlohmann::json::parse(in);
  for (const auto& o : scene["objects"]) {
    if (o.value("name", "") != "Ring") continue;
    for (const auto& c : o["components"]) {
      if (c.value("class", "") == "Rotator") return c["speed"].get<double>();
    }
  }
  ADD_FAILURE() << "level " << level << " has no ring";
  return 360.0;
}

GameRun playLevel(int level, const std::vector<int64_t>& taps, double seconds,
                  const fs::path& store) {
  const auto frames = static_cast<int64_t>(
      (static_cast<double>(taps.back()) / engine::kTicksPerSecond + seconds + 3.0) * 60.0);
  return runGame({.content = kShipped,
                  .scene = std::to_string(level),
                  .input = script(taps, seconds),
                  .frames = frames,
                  .store = store});
}

// Clicks level buttons on the menu, one a second; the load (if any) ends the run's interest.
GameRun clickOnMenu(const std::string& button, const fs::path& store) {
  return runGame({.content = kShipped,
                  .scene = "0",
                  .input = "0.5 click Levels/" + button + "\n",
                  .frames = 60,
                  .store = store});
}

bool loads(const GameRun& run, int index) {
  return !run.events("scene_load", "index", index).empty();
}

int starsShown(const GameRun& run, int level) {
  int stars = 0;
  for (int k = 1; k <= 3; ++k) {
    const auto shown = run.events("active", "object",
                                  "Levels/" + std::to_string(level) + "/Star" + std::to_string(k));
    if (!shown.empty() && shown.back()["active"] == true) ++stars;
  }
  return stars;
}

TEST(ShippedProgress, AFreshSaveOpensLevelOneOnly) {
  const auto store = freshDir("progress-fresh") / "save.db";
  EXPECT_TRUE(loads(clickOnMenu("1", store), 1));
  EXPECT_FALSE(loads(clickOnMenu("2", store), 2));
  EXPECT_FALSE(loads(clickOnMenu("100", store), 100));
}

TEST(ShippedProgress, WinningLevelOneOpensLevelTwoWithStarsByScore) {
  // Level 2's ring turns steadily until the first ball sticks, so the solution
  // played whole turns later wins the same way, only more slowly.
  struct Case {
    double turnsLater;
    int stars;
  };
  const auto taps = solutionTaps(2);
  const double turn = 360.0 / std::abs(ringSpeed(2));
  for (const Case c : {Case{0, 3}, Case{1, 2}, Case{3, 1}}) {
    SCOPED_TRACE(c.turnsLater);
    const auto store = freshDir("progress-stars") / "save.db";
    const GameRun one = playLevel(1, solutionTaps(1), 0.0, store);
    ASSERT_EQ(one.exitCode, 0) << one.stderrText;
    ASSERT_TRUE(loads(one, 2)) << "level 1 was not won";
    EXPECT_TRUE(loads(clickOnMenu("2", store), 2)) << "winning level 1 opens level 2";
    EXPECT_FALSE(loads(clickOnMenu("3", store), 3));
    const GameRun two = playLevel(2, taps, c.turnsLater * turn, store);
    ASSERT_TRUE(loads(two, 3)) << "level 2 was not won";
    const GameRun menu = clickOnMenu("3", store);
    EXPECT_TRUE(loads(menu, 3));
    EXPECT_EQ(starsShown(menu, 1), 3);
    EXPECT_EQ(starsShown(menu, 2), c.stars);
    EXPECT_EQ(starsShown(menu, 4), 0);
  }
}

}  // namespace
}  // namespace rs::test

namespace rs::test {
namespace {

// A player comes to a level from the menu after any number of frames; the
// level must play as its solution was found, from its own start. Late levels,
// whose windows are a few frames wide, showed it when the physics steps kept
// the menu's rhythm.
TEST(ShippedLevels, ASolutionWinsHoweverLongTheMenuRanBefore) {
  for (const int32_t level : {83, 97, 100}) {
    const auto taps = solutionTaps(level);
    for (const int menuFrames : {131, 132, 133, 134, 135}) {
      SCOPED_TRACE("level " + std::to_string(level) + " after " + std::to_string(menuFrames) +
                   " menu frames");
      LevelWorld game(kShipped.string());
      game.load(0);
      game.frames(menuFrames);
      game.world().loadScene(level);
      game.frames(1);  // the load takes effect at the end of this frame
      const size_t deathsBefore = game.events("store", "key", "death").size();
      int64_t since = 0;
      size_t next = 0;
      const int64_t frames = taps.back() / 5 + 120;
      for (int64_t f = 0; f < frames; ++f) {
        since += 5;
        bool use = false;
        for (; next < taps.size() && taps[next] <= since; ++next) use = true;
        if (use) game.world().input().usePressed = true;
        game.frames(1);
      }
      EXPECT_EQ(game.events("store", "key", "death").size(), deathsBefore);
      bool won = false;
      for (const auto& e : game.events("store", "key", "yuklulevel"))
        won = won || e["value"] == level + 1;
      EXPECT_TRUE(won);
    }
  }
}

}  // namespace
}  // namespace rs::test
