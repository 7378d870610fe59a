#pragma once

#include <cstdint>
#include <string>

#include "game/vocabulary/game_component.h"
#include "game/vocabulary/store.h"
#include "platform/gameservice/game_service.h"

namespace rs::game {

// The game-service component: signs the local player in when it is created.
// Its achievement and leaderboard operations are class-level: they need only
// the run's game service (none: they do nothing) and, for the score, its
// settings and store, not a copy of the component. Every completion ignores
// its result; nothing is shown or retried.
class playGameScript final : public GameComponent {
  RS_COMPONENT(playGameScript)
 public:
  void onCreate() override;

  using GameService = platform::gameservice::GameService;
  static void UnlockAchievement(GameService* service, const std::string& id);
  static void IncrementAchievement(GameService* service, const std::string& id,
                                   int32_t stepsToIncrement);
  static void ShowAchievementsUI(GameService* service);
  // Reports the stored "highscore" to the game's score leaderboard; both
  // arguments go unused.
  static void AddScoreToLeaderboard(GameService* service, const engine::Settings& settings,
                                    Store store, const std::string& leaderboardId, int64_t score);
  static void ShowLeaderboardsUI(GameService* service);

  // The same operations for scene bindings, which call them on a copy.
  void UnlockAchievement(const std::string& id) { UnlockAchievement(gameService(), id); }
  void IncrementAchievement(const std::string& id) { IncrementAchievement(gameService(), id, 0); }
  void ShowAchievementsUI() { ShowAchievementsUI(gameService()); }
  void AddScoreToLeaderboard(const std::string& leaderboardId) {
    AddScoreToLeaderboard(gameService(), settings(), store(), leaderboardId, 0);
  }
  void ShowLeaderboardsUI() { ShowLeaderboardsUI(gameService()); }

  // The setting that holds the leaderboard the score goes to.
  static constexpr const char* kLeaderboardSetting = "gameservice.playGameScript.leaderboard";

 private:
  void SignIn();
  GameService* gameService() const { return service<GameService>(); }
};

}  // namespace rs::game
