// Level select through the executable: the limit from the store, the
// locked-level message and its timers, the access codes.
#include <gtest/gtest.h>

#include "tests/game/menus/menu_run.h"

namespace rs::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string request(double at, int field, const std::string& text) {
  const std::string name = "LevelField" + std::to_string(field);
  const std::string t = std::to_string(at);
  return t + " type " + name + " " + text + "\n" + t + " submit " + name + "\n";
}

std::vector<std::string> messages(const GameRun& run) {
  std::vector<std::string> out;
  for (const auto& e : run.events("text", "object", "ClosedLevelText")) out.push_back(e["text"]);
  return out;
}

// Loads after the start of the run.
std::vector<nlohmann::json> loads(const GameRun& run) {
  auto all = run.events("scene_load");
  if (!all.empty()) all.erase(all.begin());
  return all;
}

TEST(LevelSelectRun, WithNothingStoredOnlyLevelZeroPasses) {
  GameRun run = runMenu("0", request(0.5, 1, "1") + request(1.0, 2, "0"));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(messages(run), std::vector<std::string>{"You can play level  0  or less"});
  const auto opened = loads(run);
  ASSERT_EQ(opened.size(), 1u) << "\"1\" must open nothing";
  EXPECT_EQ(opened[0]["name"], "0");
  EXPECT_NEAR(opened[0]["time"].get<double>(), 1.0, kFrame);
  EXPECT_EQ(run.logLines().front(), "yuklu level  adi 0");
}

TEST(LevelSelectRun, ALimitOfTwelveOpensTwelveAndRefusesThirteen) {
  GameRun run = runMenu("0", request(0.5, 1, "13") + request(1.0, 2, "12"), {{"yuklulevel", 12}});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(messages(run), std::vector<std::string>{"You can play level  12  or less"});
  const auto opened = loads(run);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["name"], "12");
}

TEST(LevelSelectRun, TheUnlockCodeRaisesTheLimitForThatMenuOnly) {
  const std::string input = request(0.5, 1, "480372093") +  // shown with the old limit
                            request(1.0, 2, "100") +        // passes; no such scene
                            request(1.5, 3, "101") +        // refused with 100
                            request(2.0, 4, "0") +          // the menu again
                            request(2.5, 1, "13");          // refused with 12 again
  GameRun run = runMenu("0", input, {{"yuklulevel", 12}});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(messages(run), (std::vector<std::string>{"You can play level  12  or less",
                                                     "You can play level  100  or less",
                                                     "You can play level  12  or less"}));
  const auto failed = run.events("scene_load_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["name"], "100");
  const auto opened = loads(run);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["name"], "0");
}

TEST(LevelSelectRun, AnEarlierTimerHidesALaterMessage) {
  GameRun run = runMenu("0", request(1.0, 1, "5") + request(2.0, 2, "6"), {}, 240);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // Shown by the first request; the second finds it shown already.
  EXPECT_EQ(messageShown(run, true), std::vector<double>{1.0});
  const auto hidden = messageShown(run, false);
  // Hidden when the menu starts, then by the first request's timer only.
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_NEAR(hidden[1] - 2.0, 0.5, 1e-6);
  EXPECT_EQ(run.events("routine", "name", "WrongText").size(), 2u);
}

TEST(LevelSelectRun, OutsideTheMenuTheMessageStays) {
  // A level's end screen starts with its message visible and never hides it.
  GameRun run = runMenu("3", request(0.5, 1, "9"));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(messages(run), std::vector<std::string>{"You can play level  0  or less"});
  EXPECT_EQ(run.events("routine", "name", "WrongText").size(), 1u);
  EXPECT_TRUE(messageShown(run, false).empty());
}

TEST(LevelSelectRun, TextThatIsNoNumberDoesNothingButLog) {
  GameRun run = runMenu("0", request(0.5, 1, "12a"));
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(messages(run).empty());
  EXPECT_TRUE(loads(run).empty());
  EXPECT_TRUE(run.events("scene_load_failed").empty());
  EXPECT_TRUE(run.events("routine", "name", "WrongText").empty());
  bool logged = false;
  for (const auto& line : run.logLines()) logged = logged || line.find("\"12a\"") != line.npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace rs::test
