#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "app/ad_views.h"
#include "app/log_file.h"
#include "app/run_config.h"
#include "engine/core/world.h"
#include "game/modes/modes.h"
#include "game/session/session.h"
#include "render/pause_rule.h"

namespace rs::app {

// The run the command line asked for, window or headless: the game's session
// made from the run's options (content, settings, save file, trace, input
// script), started on the scene asked for.
class Session {
 public:
  // Throws LoadError / std::runtime_error with a message for the player.
  explicit Session(const RunConfig& config);
  ~Session();

  game::Session& game() { return *game_; }
  game::modes::Modes& modes() { return *modes_; }
  engine::World& world() { return game_->world(); }
  const RunConfig& config() const { return config_; }
  // Frames to run when the command line set a limit.
  std::optional<int64_t> frameLimit() const;

  void start();
  // The advertising overlays and banners, for the window to draw and to
  // keep the pause from (valid as long as the session).
  const render::ScreenLayers& layers() const { return layers_; }

 private:
  RunConfig config_;
  std::ofstream traceFile_;           // outlives the world, which traces while it goes
  std::unique_ptr<LogFile> logFile_;  // as the trace file
  std::unique_ptr<game::Session> game_;
  std::unique_ptr<game::modes::Modes> modes_;  // goes before the world it plays in
  std::unique_ptr<AdViews> adViews_;
  render::ScreenLayers layers_;
  render::ScriptPauseKeys pauseKeys_;
  int32_t startScene_ = 0;
};

}  // namespace rs::app
