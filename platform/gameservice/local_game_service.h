#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/trace/trace.h"
#include "platform/gameservice/game_service.h"
#include "platform/gameservice/game_service_file.h"

namespace rs::engine {
class Settings;
class SettingsSchema;
}  // namespace rs::engine

namespace rs::platform::gameservice {

struct LocalGameServiceConfig {
  std::string playerName = "Player";
  // Whether signing in succeeds; with false every report fails as well.
  bool signInSucceeds = true;
  // Where achievements and best scores are kept; empty keeps them in memory.
  std::filesystem::path stateFile;

  // The gameservice.* settings (the state file is not one); a bad value throws
  // LoadError naming the setting.
  static LocalGameServiceConfig fromSettings(const engine::Settings& settings);
};

// The game service that works offline: one local player, achievements and
// best scores kept in a small file beside the save file. Every call and every
// delivered completion goes to the trace as a "gameservice" event; the
// completions wait for the next pump.
class LocalGameService final : public GameService, private LocalPlayer {
 public:
  using Warn = GameServiceFile::Warn;
  LocalGameService(engine::Trace& trace, LocalGameServiceConfig config, Warn warn);
  // Where an error in a handler of the game is written (beside the trace's
  // "error" event): the world's error stream.
  void reportErrorsTo(std::ostream& out) { errors_ = &out; }

  LocalPlayer& localPlayer() override { return *this; }
  void reportProgress(const std::string& achievementId, double percent, Completion done) override;
  void reportScore(int64_t score, const std::string& leaderboardId, Completion done) override;
  void showAchievementsUI() override;
  void showLeaderboardsUI() override;
  void pump() override;

  const GameServiceState& state() const { return state_; }

 private:
  struct Pending {
    engine::Trace::Fields signal;  // traced when delivered, with "success"
    bool success = false;
    Completion done;
  };

  // LocalPlayer
  std::string name() const override { return config_.playerName; }
  bool authenticated() const override { return signedIn_; }
  void authenticate(Completion done) override;

  void complete(engine::Trace::Fields signal, bool success, const char* reason, Completion done);

  engine::Trace& trace_;
  std::ostream* errors_ = &std::cerr;
  LocalGameServiceConfig config_;
  GameServiceFile file_;
  GameServiceState state_;
  std::vector<Pending> queue_;
  bool signedIn_ = false;
  bool pumping_ = false;
};

void declareGameServiceSettings(engine::SettingsSchema& schema);

}  // namespace rs::platform::gameservice
