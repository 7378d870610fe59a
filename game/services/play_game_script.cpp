/*
 * Connects scene buttons and game code to the platform's game service. Creating the component
 * starts a sign-in, while the other operations are static functions that take the service as a
 * pointer and do nothing when it is null. Scene bindings reach them through member overloads that
 * look up the service on each call. The score's target leaderboard comes from a setting declared
 * here.
 */
#include "game/services/play_game_script.h"

#include "engine/scene/class_builder.h"
#include "engine/settings/settings.h"
#include "engine/settings/settings_schema.h"
#include "game/services/game_service_id.h"
#include "game/services/service_classes.h"
#include "game/vocabulary/stored_keys.h"
#include "platform/gameservice/game_service.h"

namespace rs::game {

namespace {

using engine::Settings;
using platform::gameservice::GameService;

constexpr double kUnlocked = 100.0;

// Shared completion callback: a failed sign-in or report leaves no trace in the game.
void ignore(bool /*success*/) {}

}  // namespace

void declarePlayGameScriptSettings(engine::SettingsSchema& schema) {
  using Kind = engine::SettingsSchema::Kind;
  // This key belongs to no GameServiceId, so the walk over the identifiers does not declare it.
  // Its default is the last entry of the game's item list, number 0034.
  schema.declare(playGameScript::kLeaderboardSetting, Kind::Text,
                 defaultGameServiceId("score_leaderboard"),
                 "game-service identifier of the leaderboard the stored high score goes to; "
                 "in none of the identifier tables");
}

void playGameScript::onCreate() {
  SignIn();
}

void playGameScript::SignIn() {
  // No test of whether the player is signed in already: each copy asks.
  if (GameService* service = gameService()) service->localPlayer().authenticate(ignore);
}

void playGameScript::UnlockAchievement(GameService* service, const std::string& id) {
  if (service) service->reportProgress(id, kUnlocked, ignore);
}

// Does nothing whatever the step count; the scene overload passes 0.
void playGameScript::IncrementAchievement(GameService* /*service*/, const std::string& /*id*/,
                                          int32_t /*stepsToIncrement*/) {}

void playGameScript::ShowAchievementsUI(GameService* service) {
  if (service) service->showAchievementsUI();
}

void playGameScript::AddScoreToLeaderboard(GameService* service, const engine::Settings& settings,
                                           Store store, const std::string& /*leaderboardId*/,
                                           int64_t /*score*/) {
  if (!service) return;
  // The score sent is the stored high score, not the caller's, so the store must be updated before
  // this call. The leaderboard is read from the settings each time.
  service->reportScore(store.readInt(key::kHighScore), settings.getText(kLeaderboardSetting),
                       ignore);
}

void playGameScript::ShowLeaderboardsUI(GameService* service) {
  if (service) service->showLeaderboardsUI();
}

void registerPlayGameScript(engine::Registry& registry) {
  engine::registerClass<playGameScript>(registry, [](auto& b) {
    using Self = playGameScript;
    // Each name is overloaded with a static version that takes the service, so the casts are
    // needed to pick the member version; without them the address would be ambiguous.
    b.operation("UnlockAchievement",
                static_cast<void (Self::*)(const std::string&)>(&Self::UnlockAchievement))
        .operation("IncrementAchievement",
                   static_cast<void (Self::*)(const std::string&)>(&Self::IncrementAchievement))
        .operation("ShowAchievementsUI", static_cast<void (Self::*)()>(&Self::ShowAchievementsUI))
        .operation("AddScoreToLeaderboard",
                   static_cast<void (Self::*)(const std::string&)>(&Self::AddScoreToLeaderboard))
        .operation("ShowLeaderboardsUI", static_cast<void (Self::*)()>(&Self::ShowLeaderboardsUI));
  });
}

}  // namespace rs::game
