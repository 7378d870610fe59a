#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rs::platform::gameservice {

// Every completion runs from GameService::pump on the frame loop, never from
// inside the call that asked for it.
using Completion = std::function<void(bool success)>;

// The player as the game service knows them on this device.
class LocalPlayer {
 public:
  virtual ~LocalPlayer() = default;
  virtual std::string name() const = 0;
  virtual bool authenticated() const = 0;
  // Signs the player in; asking again while signed in asks again.
  virtual void authenticate(Completion done) = 0;
};

// The online game service: achievements and leaderboards. Reports need a
// signed-in player; the screens are the service's own.
class GameService {
 public:
  virtual ~GameService() = default;
  virtual LocalPlayer& localPlayer() = 0;
  // Progress of an achievement in per cent; 100 unlocks it.
  virtual void reportProgress(const std::string& achievementId, double percent,
                              Completion done) = 0;
  virtual void reportScore(int64_t score, const std::string& leaderboardId, Completion done) = 0;
  virtual void showAchievementsUI() = 0;
  virtual void showLeaderboardsUI() = 0;

  // Delivers the completions that are due. Called once a frame.
  virtual void pump() = 0;
};

}  // namespace rs::platform::gameservice
