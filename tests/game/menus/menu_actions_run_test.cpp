// The menu and end-screen buttons through the executable.
#include <gtest/gtest.h>

#include "tests/game/menus/menu_run.h"

namespace rs::test {
namespace {

// Each test hands runMenu a start scene and a script of timed clicks, then judges the finished run
// by its exit code, trace and log. loadsAfterStart and values reduce the trace to what the buttons
// caused. Because whole lists or exact sizes are compared, an extra load or write fails a test
// just as a missing one does.
std::vector<nlohmann::json> loadsAfterStart(const GameRun& run) {
  auto all = run.events("scene_load");
  // The first load is the start scene itself, not the effect of a click. Erasing from an empty
  // vector would be undefined, hence the check.
  if (!all.empty()) all.erase(all.begin());
  return all;
}

// Keeps the order and any repeats, so comparing with {0} also proves that there was a single
// write.
std::vector<nlohmann::json> values(const std::vector<nlohmann::json>& writes) {
  std::vector<nlohmann::json> out;
  for (const auto& w : writes) out.push_back(w["value"]);
  return out;
}

TEST(MenuActionsRun, NextLevelOnLevelSevenOpensEight) {
  // The run starts with "devammi" at 1, so the expected 0 is a real change.
  GameRun run = runMenu("7", "0.5 click NextButton\n", {{"devammi", 1}});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto loads = loadsAfterStart(run);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["index"], 8);
  EXPECT_EQ(values(run.writes("devammi")), std::vector<nlohmann::json>{0});
  EXPECT_EQ(values(run.writes("devammi2")), std::vector<nlohmann::json>{8});
}

TEST(MenuActionsRun, RestartOnLevelSevenOpensSeven) {
  GameRun run = runMenu("7", "0.5 click RestartButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto loads = loadsAfterStart(run);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["name"], "7");
  EXPECT_EQ(values(run.writes("devammi")), std::vector<nlohmann::json>{0});
}

TEST(MenuActionsRun, ContinueWithNothingStoredOpensLevelOne) {
  GameRun run = runMenu("0", "0.5 click ContinueButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto loads = loadsAfterStart(run);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["name"], "1");
  // With nothing stored, continue leaves this key alone, unlike next and restart.
  EXPECT_TRUE(run.writes("devammi").empty());
}

TEST(MenuActionsRun, MutingTwiceRestoresTheSoundAndTheIndicator) {
  // The scene starts its indicator on; the menu sets it from the sound at once.
  GameRun run = runMenu("0", "0.5 click MuteButton\n1.0 click MuteButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<bool> paused;
  for (const auto& e : run.events("audio_pause")) paused.push_back(e["paused"]);
  EXPECT_EQ(paused, (std::vector<bool>{true, false}));
  std::vector<bool> shown;
  for (const auto& e : run.events("enabled", "object", "MuteOff")) shown.push_back(e["enabled"]);
  // Three changes for two clicks: the first false is the menu's own start, then each click adds
  // one.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST(MenuActionsRun, ChoosingTheGolfBallStoresSix) {
  GameRun run = runMenu("0", "0.5 click GolfButton\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(values(run.writes("balls")), std::vector<nlohmann::json>{6});
}

TEST(MenuActionsRun, TheLinksOfABuildWithoutPagesSaySoAndQuitEndsTheRun) {
  // Quit comes last in the script, so the three link clicks are handled before the run ends.
  GameRun run = runMenu("0",
                        "0.2 click StoreAButton\n0.3 click StoreBButton\n0.4 click SocialButton\n"
                        "0.5 click QuitButton\n",
                        {}, 600);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.events("link").empty());
  std::vector<std::string> said;
  for (const std::string& line : run.logLines()) {
    // Other log lines are dropped, so they cannot disturb the comparison.
    if (line.starts_with("no link")) said.push_back(line);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"no link is set (links.storeA)",
                                            "no link is set (links.storeB)",
                                            "no link is set (links.social)"}));
  ASSERT_EQ(run.events("quit").size(), 1u);
  // Quit is clicked at 0.5 s; a last event before 1.0 s shows that the run did not go on.
  EXPECT_LT(run.trace.back()["time"].get<double>(), 1.0) << "the run ends with the quit";
}

}  // namespace
}  // namespace rs::test
