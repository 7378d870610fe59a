#pragma once

#include <cstdint>
#include <string>

#include "game/vocabulary/game_component.h"

namespace rs::game {

// The game-service component: signs the local player in when it is created.
// Its achievement and leaderboard operations are class-level: they need only
// the running world, not a copy of the component. Every completion ignores
// its result; nothing is shown or retried.
class playGameScript final : public GameComponent {
  RS_COMPONENT(playGameScript)
 public:
  void onCreate() override;

  static void UnlockAchievement(engine::World& world, const std::string& id);
  static void IncrementAchievement(engine::World& world, const std::string& id,
                                   int32_t stepsToIncrement);
  static void ShowAchievementsUI(engine::World& world);
  // Reports the stored "highscore" to the game's score leaderboard; both
  // arguments go unused.
  static void AddScoreToLeaderboard(engine::World& world, const std::string& leaderboardId,
                                    int64_t score);
  static void ShowLeaderboardsUI(engine::World& world);

  // The same operations for scene bindings, which call them on a copy.
  void UnlockAchievement(const std::string& id) { UnlockAchievement(world(), id); }
  void IncrementAchievement(const std::string& id) { IncrementAchievement(world(), id, 0); }
  void ShowAchievementsUI() { ShowAchievementsUI(world()); }
  void AddScoreToLeaderboard(const std::string& leaderboardId) {
    AddScoreToLeaderboard(world(), leaderboardId, 0);
  }
  void ShowLeaderboardsUI() { ShowLeaderboardsUI(world()); }

  // The setting that holds the leaderboard the score goes to.
  static constexpr const char* kLeaderboardSetting = "gameservice.playGameScript.leaderboard";

 private:
  void SignIn();
};

}  // namespace rs::game
