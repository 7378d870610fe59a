#include "game/services/play_game_script.h"

#include "engine/scene/class_builder.h"
#include "engine/settings/settings.h"
#include "game/services/game_service_id.h"
#include "game/services/run_settings.h"
#include "game/vocabulary/stored_keys.h"
#include "platform/gameservice/game_service.h"

namespace rs::game {

namespace {

using engine::Settings;
using platform::gameservice::GameService;

constexpr double kUnlocked = 100.0;

const bool kSettings =
    Settings::declare(playGameScript::kLeaderboardSetting, Settings::Kind::Text,
                      defaultGameServiceId("score_leaderboard"),
                      "game-service identifier of the leaderboard the stored high score goes to; "
                      "in none of the identifier tables");

void ignore(bool /*success*/) {}

}  // namespace

void playGameScript::onCreate() {
  SignIn();
}

void playGameScript::SignIn() {
  // No test of whether the player is signed in already: each copy asks.
  if (GameService* service = world().service<GameService>()) {
    service->localPlayer().authenticate(ignore);
  }
}

void playGameScript::UnlockAchievement(engine::World& world, const std::string& id) {
  if (GameService* service = world.service<GameService>()) {
    service->reportProgress(id, kUnlocked, ignore);
  }
}

void playGameScript::IncrementAchievement(engine::World& /*world*/, const std::string& /*id*/,
                                          int32_t /*stepsToIncrement*/) {}

void playGameScript::ShowAchievementsUI(engine::World& world) {
  if (GameService* service = world.service<GameService>()) service->showAchievementsUI();
}

void playGameScript::AddScoreToLeaderboard(engine::World& world,
                                           const std::string& /*leaderboardId*/,
                                           int64_t /*score*/) {
  (void)kSettings;
  GameService* service = world.service<GameService>();
  if (!service) return;
  const int64_t highScore = Store(world.prefs()).readInt(key::kHighScore);
  service->reportScore(highScore, runSettings(world).getText(kLeaderboardSetting), ignore);
}

void playGameScript::ShowLeaderboardsUI(engine::World& world) {
  if (GameService* service = world.service<GameService>()) service->showLeaderboardsUI();
}

namespace {
const bool kRegistered = engine::registerClass<playGameScript>([](auto& b) {
  using Self = playGameScript;
  b.operation("UnlockAchievement",
              static_cast<void (Self::*)(const std::string&)>(&Self::UnlockAchievement))
      .operation("IncrementAchievement",
                 static_cast<void (Self::*)(const std::string&)>(&Self::IncrementAchievement))
      .operation("ShowAchievementsUI", static_cast<void (Self::*)()>(&Self::ShowAchievementsUI))
      .operation("AddScoreToLeaderboard",
                 static_cast<void (Self::*)(const std::string&)>(&Self::AddScoreToLeaderboard))
      .operation("ShowLeaderboardsUI", static_cast<void (Self::*)()>(&Self::ShowLeaderboardsUI));
});
}  // namespace

}  // namespace rs::game
