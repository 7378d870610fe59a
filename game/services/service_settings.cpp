/*
 * Rejects a run whose ad unit or game-service identifiers break their expected form or clash with
 * each other. The form helpers answer with an empty string for acceptance and a complaint
 * otherwise, which fail turns into a LoadError carrying the setting's key. The identifiers are
 * walked twice: first for form, shared names and a clash with the score leaderboard, then to
 * compare projects.
 */
#include "game/services/service_settings.h"

#include <map>
#include <string>

#include "engine/core/errors.h"
#include "engine/settings/settings.h"
#include "game/services/continue_ad.h"
#include "game/services/game_service_id.h"
#include "game/services/identifier_tables.h"
#include "game/services/play_game_script.h"

namespace rs::game {

namespace {

[[noreturn]] void fail(const std::string& key, const std::string& what) {
  throw engine::LoadError("setting \"" + key + "\": " + what);
}

}  // namespace

void checkServiceSettings(const engine::Settings& settings) {
  if (std::string e = checkRewardedUnitId(settings.getText(kContinueUnitSetting),
                                          settings.getText(kContinueUnitFormSetting));
      !e.empty()) {
    fail(kContinueUnitSetting, e);
  }
  const std::string scoreBoard = settings.getText(playGameScript::kLeaderboardSetting);
  if (std::string e = checkGameServiceIdForm(scoreBoard); !e.empty()) {
    fail(playGameScript::kLeaderboardSetting, e);
  }

  const GameServiceId& single = tulvoyeniLeaderboard::leaderboard_leaderboard;
  // Keeps the first identifier met under each name; its value is read from the settings through
  // the pointer when compared.
  std::map<std::string, const GameServiceId*> firstByName;
  for (const GameServiceId* id : GameServiceId::all()) {
    const std::string value = id->value(settings);
    if (std::string e = checkGameServiceIdForm(value); !e.empty()) fail(id->key(), e);
    // try_emplace leaves an existing entry alone, so later holders of a name are compared with the
    // first. With "a" there and "b" here, the error names this key and quotes both values.
    auto [first, fresh] = firstByName.try_emplace(id->name(), id);
    if (!fresh && first->second->value(settings) != value) {
      fail(id->key(), "\"" + value + "\" differs from \"" + first->second->value(settings) +
                          "\" of \"" + first->second->key() +
                          "\": a constant has one value in "
                          "every table that has it");
    }
    if (value == scoreBoard) {
      fail(playGameScript::kLeaderboardSetting, "\"" + value + "\" is also \"" + id->key() +
                                                    "\"; the score leaderboard is in none "
                                                    "of the identifier tables");
    }
  }
  // Projects are compared only after the loop above has accepted the form of the identifiers.
  const std::string otherProject = gameServiceProject(single.value(settings));
  for (const GameServiceId* id : GameServiceId::all()) {
    // Compared by address: matched against itself, the leaderboard would share its own project and
    // fail.
    if (id == &single) continue;
    if (gameServiceProject(id->value(settings)) == otherProject) {
      fail(single.key(), "its project \"" + otherProject + "\" is also that of \"" + id->key() +
                             "\"; this leaderboard comes from another game-service project");
    }
  }
}

}  // namespace rs::game
