// The game service and analytics of a run keep their own files beside the
// save file.
#include <gtest/gtest.h>

#include "tests/kit/game_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

TEST(ServicesFiles, AnalyticsLogBesideTheSaveFileAndSignInTraced) {
  // The shipped content: the game service and the analytics start-up are made
  // once per run, and the level holds a LevelLog.
  const fs::path dir = freshDir("services-files-store");
  GameRun run = runGame({.scene = "1", .input = "", .frames = 30, .store = dir / "save.db"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.events("gameservice", "call", "authenticate").size(), 1u);
  EXPECT_EQ(run.events("gameservice", "signal", "authenticated").size(), 1u);
  EXPECT_EQ(run.events("analytics", "call", "set_collection").size(), 1u);
  ASSERT_TRUE(fs::exists(dir / "save.analytics.jsonl")) << "no analytics log beside the save file";
  std::vector<std::string> names;
  for (const auto& e : readJsonLines(dir / "save.analytics.jsonl")) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_end"}))
      << "the level ends with the run";
  EXPECT_FALSE(fs::exists(dir / "save.gameservice.json")) << "nothing reported, nothing kept";
}

}  // namespace
}  // namespace rs::test
