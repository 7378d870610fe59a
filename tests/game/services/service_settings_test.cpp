// The identifiers of the continue's ad unit and of the game service: their
// tables, their defaults and the checks of the settings that change them.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "game/services/continue_ad.h"
#include "game/services/game_service_id.h"
#include "game/services/identifier_tables.h"
#include "game/services/service_settings.h"
#include "game/session/catalog.h"

namespace rs::test {
namespace {

using game::GameServiceId;

TEST(GameServiceIds, TheTablesHoldTheirConstantsWithTheDefaultsInForm) {
  // Counting by table and comparing the whole map catches a constant that is missing, one that is
  // added and a table that is not expected.
  std::map<std::string, size_t> sizes;
  for (const GameServiceId* id : GameServiceId::all()) {
    ++sizes[id->table()];
    // The key is built from table and name, as in
    // "gameservice.tulvoSonLeaderboard.leaderboard_best_scores". Renaming a constant or its table
    // therefore renames the setting that overrides it.
    EXPECT_EQ(id->key(), "gameservice." + id->table() + "." + id->name());
    const engine::Settings defaults(game::allSettings());
    const std::string value = id->value(defaults);
    // For example, "rsgs-p8rT2mVs-0002" has 5 + 8 + 1 + 4 = 18 characters.
    EXPECT_EQ(value.size(), 18u) << id->key();
    EXPECT_EQ(game::checkGameServiceIdForm(value), "") << id->key();
  }
  EXPECT_EQ(sizes, (std::map<std::string, size_t>{{"Basarilarim", 22},
                                                  {"Basarilarim3", 22},
                                                  {"tulvoNew", 12},
                                                  {"tulvoSonLeaderboard", 22},
                                                  {"tulvoyeniLeaderboard", 1}}));
  EXPECT_NO_THROW(game::checkServiceSettings(engine::Settings(game::allSettings())));
}

TEST(GameServiceIds, ConstantsTakeTheirValuesFromTheSettings) {
  engine::Settings settings(game::allSettings());
  // A consistent change: the same achievement in every table that has it.
  const std::string id = "rsgs-p8rT2mVs-0099";
  // Matching by name changes every table that holds the achievement in one pass. Changing a single
  // table would be refused, as the SecondTableDiffers case below shows.
  for (const GameServiceId* c : GameServiceId::all()) {
    if (c->name() == "achievement_congratulations_you_reached_level_50") settings.set(c->key(), id);
  }
  EXPECT_NO_THROW(game::checkServiceSettings(settings));
  EXPECT_EQ(game::Basarilarim3::achievement_congratulations_you_reached_level_50.value(settings),
            id);
}

TEST(ContinueUnit, TheFormIsASettingAndTheDefaultUnitHasTheDefaultForm) {
  const engine::Settings defaults(game::allSettings());
  EXPECT_EQ(game::checkRewardedUnitId(defaults.getText(game::kContinueUnitSetting),
                                      defaults.getText(game::kContinueUnitFormSetting)),
            "");
  engine::Settings settings(game::allSettings());
  // Each # in the form stands for one digit and the other characters for themselves: "test-##/###"
  // takes "test-12/345", but neither "test-1a/345", with a letter in a digit's place, nor
  // "test-12/3456", with a digit too many. Form and unit must be changed together, since the
  // default unit does not fit the new form.
  settings.set(game::kContinueUnitFormSetting, "test-##/###");
  settings.set(game::kContinueUnitSetting, "test-12/345");
  EXPECT_NO_THROW(game::checkServiceSettings(settings));
  EXPECT_NE(game::checkRewardedUnitId("test-1a/345", "test-##/###"), "");
  EXPECT_NE(game::checkRewardedUnitId("test-12/3456", "test-##/###"), "");
}

struct BadSetting {
  const char* name;
  std::string key;
  std::string value;
  // This can differ from the key that was changed: when two tables disagree, the message names the
  // one compared, not the one edited.
  std::string mentions;  // the setting the message names
};

void PrintTo(const BadSetting& c, std::ostream* os) {
  *os << c.name;
}

class ServiceSettingsCheck : public ::testing::TestWithParam<BadSetting> {};

TEST_P(ServiceSettingsCheck, NamesTheFaultySetting) {
  engine::Settings settings(game::allSettings());
  // Only this setting departs from the defaults, which pass the check, so a refusal can come from
  // nothing else.
  settings.set(GetParam().key, GetParam().value);
  try {
    game::checkServiceSettings(settings);
    // Reached only when the check lets the fault through. An exception of another type is not
    // caught below and fails the test as well.
    FAIL() << "accepted";
  } catch (const engine::LoadError& e) {
    // Searching with the quotes included keeps a longer key that merely begins with the expected
    // one from matching.
    EXPECT_NE(std::string(e.what()).find("\"" + GetParam().mentions + "\""), std::string::npos)
        << e.what();
  }
}

// The same achievement in two tables, whose values have to agree.
const std::string kTen = "gameservice.Basarilarim.achievement_congratulations_you_reached_level_10";
const std::string kTenAgain =
    "gameservice.Basarilarim3.achievement_congratulations_you_reached_level_10";
const std::string kBestSon = "gameservice.tulvoSonLeaderboard.leaderboard_best_scores";
const std::string kSingle = "gameservice.tulvoyeniLeaderboard.leaderboard_leaderboard";
const std::string kScore = "gameservice.playGameScript.leaderboard";
const std::string kUnit = "ads.continueRewardedUnitId";
const std::string kUnitForm = "ads.continueRewardedUnitForm";

// Most cases break one rule and keep the others. "IdWithoutItsMark" and "IdWithASpace" still have
// 18 characters, so length alone cannot refuse them, while "UnitTooShort" has 15 digits before the
// slash where the form wants 16. The identifiers ending in 0099 are well formed and fail only
// against other settings. Editing either of the two level 10 keys gives a message that names the
// Basarilarim3 one. "UnitOutOfAChangedForm" edits the form, yet the unit is named, because it is
// the unit that no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServiceSettingsCheck,
    ::testing::Values(
        BadSetting{"UnitTooShort", kUnit, "local-unit-123456789012345/1234567890", kUnit},
        BadSetting{"UnitWithoutSlash", kUnit, "local-unit-1234567890123456-1234567890", kUnit},
        BadSetting{"UnitOfAnotherNetwork", kUnit, "other-unit-1234567890123456/1234567890", kUnit},
        BadSetting{"UnitOutOfAChangedForm", kUnitForm, "test-##/###", kUnit},
        BadSetting{"IdOfSeventeen", kTen, "rsgs-p8rT2mVs-001", kTen},
        BadSetting{"IdWithoutItsMark", kTen, "rsgs-p8rT2mVsX0002", kTen},
        BadSetting{"IdWithASpace", kTen, "rsgs-p8rT 2mV-0002", kTen},
        BadSetting{"SecondTableDiffers", kTenAgain, "rsgs-p8rT2mVs-0099", kTenAgain},
        BadSetting{"AchievementDiffersAcrossTables", kTen, "rsgs-p8rT2mVs-0099", kTenAgain},
        BadSetting{"BestScoresDiffer", kBestSon, "rsgs-p8rT2mVs-0099", kBestSon},
        BadSetting{"SingleFromTheGamesProject", kSingle, "rsgs-p8rT2mVs-0099", kSingle},
        BadSetting{"ScoreBoardInATable", kScore, "rsgs-p8rT2mVs-0001", kScore},
        BadSetting{"ScoreBoardMalformed", kScore, "leaderboard", kScore}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace rs::test
