// The seeded generator: the same level for a seed on every run and in every
// process, rows the level table's writer takes, and scenes that load and
// play next to the shipped ones.
#include "game/generation/generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/generation/families.h"
#include "game/generation/json_text.h"
#include "game/generation/level_row.h"
#include "game/levels/game_manager.h"
#include "game/levels/game_manager2.h"
#include "tests/kit/files.h"
#include "tests/kit/process.h"
#include "tests/kit/test_session.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using namespace rs::game::generation;

// Makes levels from a seed, a difficulty and a label, and tests them at increasing depth. First
// the rows and scenes are compared between calls, between processes and between neighbouring
// seeds; then each row is put through the table writer's own check and the scenes are searched for
// their labels, tips and star limits. Last, generated scenes replace scene 1 in a copy of the
// shipped content and are played for a few seconds. Results are compared as JSON values, except
// for the output of the two processes, which must match as text.
TEST(Generator, ModesReadBackFromTheirNames) {
  for (LevelMode m : {LevelMode::numbered, LevelMode::daily, LevelMode::endless}) {
    EXPECT_EQ(modeFromName(modeName(m)), m);
  }
  EXPECT_EQ(modeFromName("Daily"), std::nullopt);
  EXPECT_EQ(modeFromName(""), std::nullopt);
}

TEST(Generator, TheSameSeedAndDifficultyGiveTheSameLevel) {
  const LevelLabel label{"7", LevelMode::endless};
  for (int32_t difficulty : {0, 7, kTopDifficulty}) {
    const GeneratedLevel a = generateLevel(42, difficulty, label);
    const GeneratedLevel b = generateLevel(42, difficulty, label);
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.seed, 42u);
    EXPECT_EQ(a.difficulty, difficulty);
  }
}

// Seeds and difficulties one step apart are the likeliest to collide, so those are the pairs
// compared, among them the seeds of two successive days.
TEST(Generator, NeighbouringSeedsAndDifficultiesGiveOtherLevels) {
  const LevelLabel label{"1", LevelMode::endless};
  EXPECT_NE(generateLevel(1, 5, label).row, generateLevel(2, 5, label).row);
  EXPECT_NE(generateLevel(1, 5, label).row, generateLevel(1, 6, label).row);
  EXPECT_NE(generateLevel(dailySeed(2026, 12, 25), 5, label).row,
            generateLevel(dailySeed(2026, 12, 26), 5, label).row);
}

TEST(Generator, TheSameLevelInTwoProcesses) {
  const std::vector<std::string> args = {RS_LEVELGEN_EXE, "--seed",    "20261225",
                                         "--difficulty",  "9",         "--mode",
                                         "daily",         "--caption", "12-25"};
  // The program's output is compared and parsed below, so it has to be kept.
  const ProcessOptions keep{.keepOut = true};
  const ProcessResult first = runProcess(args, keep);
  const ProcessResult second = runProcess(args, keep);
  ASSERT_TRUE(first.exited && first.code == 0) << first.err;
  ASSERT_TRUE(second.exited && second.code == 0) << second.err;
  EXPECT_EQ(first.out, second.out);
  // And the same as this process makes.
  const GeneratedLevel here = generateLevel(20261225, 9, {"12-25", LevelMode::daily});
  const auto printed = nlohmann::json::parse(first.out);
  EXPECT_EQ(printed["row"], here.row);
  EXPECT_EQ(printed["scene"], here.scene);
}

TEST(Generator, TheDaysSeedIsItsDate) {
  // The date's digits followed by three zeros, 20261225 times 1000. This exceeds 32 bits, so the
  // seed must be carried in a 64-bit type.
  EXPECT_EQ(dailySeed(2026, 12, 25), 20261225000u);
  EXPECT_EQ(dailySeed(2027, 1, 1), 20270101000u);
  // A day that tries its fifty seeds never reaches the next day's.
  EXPECT_GE(dailySeed(2026, 12, 26) - dailySeed(2026, 12, 25), 50u);
}

TEST(Generator, EveryDifficultyOpensSeveralFamiliesWhoseStepsNeverFall) {
  for (const FamilyInfo& f : families()) {
    // Kept while a family is closed, so one that closes and opens again must still not come back
    // at an easier step.
    int32_t last = -1;
    for (int32_t g = 0; g <= kTopDifficulty; ++g) {
      const int32_t step = familyStep(f.family, g);
      // Steps count from 0, so the highest valid one is f.steps - 1; a negative step means the
      // family is closed at this difficulty.
      EXPECT_LT(step, f.steps) << f.name << " at difficulty " << g;
      if (step < 0) continue;
      EXPECT_GE(step, last) << f.name << " gets easier at difficulty " << g;
      last = step;
    }
  }
  for (int32_t g = 0; g <= kTopDifficulty; ++g) {
    int32_t open = 0;
    for (const FamilyInfo& f : families()) open += familyStep(f.family, g) >= 0 ? 1 : 0;
    EXPECT_GE(open, 5) << "difficulty " << g;
  }
}

TEST(Generator, EveryRowIsOneTheTableWriterTakes) {
  // Goes two past the top on purpose: a difficulty beyond the range must still give a valid row.
  for (int32_t difficulty = 0; difficulty <= kTopDifficulty + 2; ++difficulty) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      const GeneratedLevel level = generateLevel(seed, difficulty, {"3", LevelMode::endless});
      EXPECT_NO_THROW(checkRow(Json(level.row), "generated"))
          << "seed " << seed << ", difficulty " << difficulty << ": " << level.row.dump();
    }
  }
}

TEST(Generator, TheSceneNamesItsModeAndCaptionOnTheController) {
  const GeneratedLevel level = generateLevel(5, 3, {"12-25", LevelMode::daily});
  // Both point into level.scene, which must stay alive and unchanged while they are used.
  const nlohmann::json* controller = nullptr;
  const nlohmann::json* hud = nullptr;
  for (const auto& object : level.scene["objects"]) {
    // Relies on the controller being the last component of "Game", as the text is of "LevelText";
    // a component added after either would be read in its place.
    if (object["name"] == "Game") controller = &object["components"].back();
    if (object["name"] == "LevelText") hud = &object["components"].back();
  }
  ASSERT_TRUE(controller && hud);
  EXPECT_EQ((*controller)[kModeField], "daily");
  EXPECT_EQ((*controller)[kCaptionField], "12-25");
  EXPECT_EQ((*hud)["text"], "Level 12-25");
}

TEST(Generator, GivenTheTipsTheCardNamesThePiecesTheLevelUses) {
  const nlohmann::json tips = {{"timed", "Beat the clock."}, {"red", "Red ball."}};
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    const GeneratedLevel level = generateLevel(seed, 12, {"1", LevelMode::endless}, tips);
    const bool timed = level.row["mode"] == "timed";
    bool card = false;
    for (const auto& object : level.scene["objects"]) card = card || object["name"] == "Tip";
    const bool red = level.row["ball"].get<std::string>().find("Kirmizi") != std::string::npos;
    // Compared both ways: a level with neither a clock nor a red ball must show no card, even
    // though tips were given.
    EXPECT_EQ(card, timed || red) << level.row.dump();
  }
}

// Returns a reference into the scene passed in, so that scene must outlive the result. Throws when
// there is no such component, so a scene without star limits cannot pass unnoticed.
const nlohmann::json& levelResult(const nlohmann::json& scene) {
  for (const auto& object : scene["objects"]) {
    if (object["name"] != "Game") continue;
    for (const auto& c : object["components"]) {
      if (c["class"] == "LevelResult") return c;
    }
  }
  throw std::runtime_error("no LevelResult");
}

TEST(Generator, AProvenWinTimeSetsTheStarsAsASolutionDoes) {
  const GeneratedLevel level = generateLevel(3, 6, {"4", LevelMode::endless});
  const nlohmann::json proven = generatedScene(level.row, {"4", LevelMode::endless}, 7.25);
  // Three stars within a second of the proof's pace, two within twice it and three seconds.
  EXPECT_EQ(levelResult(proven)["threeStars"], 10000 - 825);
  EXPECT_EQ(levelResult(proven)["twoStars"], 10000 - 1750);
  // Without a proven time the scene must be the very one the generator made from this row.
  EXPECT_EQ(generatedScene(level.row, {"4", LevelMode::endless}), level.scene);
  nlohmann::json broken = level.row;
  // Removed from a copy, to show that a row lacking a required entry is refused with a RowError.
  broken.erase("ring");
  EXPECT_THROW(generatedScene(broken, {"4", LevelMode::endless}), RowError);
}

// Each generated scene in a copy of the shipped content, as scene 1.
class GeneratedScene : public ::testing::Test {
 protected:
  // The content is copied once for the whole suite. The test then overwrites scene 1 in the copy,
  // never in the source tree.
  static void SetUpTestSuite() {
    dir_ = new fs::path(freshDir("generated-scenes") / "content");
    fs::copy(fs::path(RS_SOURCE_DIR) / "content", *dir_, fs::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path* dir_;
};
fs::path* GeneratedScene::dir_ = nullptr;

TEST_F(GeneratedScene, LoadsAndPlaysWithTheShippedTemplatesWithoutAnError) {
  struct Case {
    uint64_t seed;
    int32_t difficulty;
    LevelMode mode;
  };
  const Case cases[] = {{1, 0, LevelMode::daily},        {2, 0, LevelMode::endless},
                        {20261225, 4, LevelMode::daily}, {7, 8, LevelMode::endless},
                        {11, 12, LevelMode::endless},    {12, 16, LevelMode::daily},
                        {13, 20, LevelMode::endless},    {99, 20, LevelMode::daily}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", difficulty " + std::to_string(c.difficulty));
    const GeneratedLevel level = generateLevel(c.seed, c.difficulty, {"9", c.mode});
    // Written before the world is created on this directory, so that loading scene 1 reads the
    // generated level.
    writeFile(*dir_ / "scenes" / "1.json", contentText(Json(level.scene)));
    LevelWorld run(dir_->string());
    // All three taps fall within the five seconds played below.
    run.session().useScript("1.5 use\n2.5 use\n3.5 use\n", "taps");
    ASSERT_NO_THROW(run.load(1));
    // A timed row puts a GameManager2 in the scene, any other a GameManager. The cast to the
    // shared base gives both branches one type, so the reference binds to the controller itself.
    const game::LevelController& controller =
        level.row["mode"] == "timed"
            ? static_cast<const game::LevelController&>(run.find<game::GameManager2>())
            : run.find<game::GameManager>();
    // Read before the level is played, since a win may move on to the next level and take this
    // controller with it.
    EXPECT_EQ(controller.levelMode, modeName(c.mode));
    EXPECT_EQ(controller.levelCaption, "9");
    // A few taps (a gentle level may be won and go on to the next).
    run.seconds(5.0);
    // The first error is fetched only when the check fails, so an empty list is never asked for
    // its front.
    EXPECT_EQ(run.count("error"), 0) << run.events("error").front().dump();
  }
}

}  // namespace
}  // namespace rs::test
