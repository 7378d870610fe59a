#pragma once

#include <fstream>
#include <memory>
#include <optional>

#include "app/run_config.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/scene/content.h"
#include "engine/settings/settings.h"
#include "engine/store/key_value_store.h"

namespace rs::app {

class Services;

// Everything a run needs, window or headless: content, settings, save file,
// trace, the world with its services, and the input script.
class Session {
 public:
  // Throws LoadError / std::runtime_error with a message for the player.
  explicit Session(const RunConfig& config);
  ~Session();

  engine::World& world() { return *world_; }
  engine::Settings& settings() { return settings_; }
  const RunConfig& config() const { return config_; }
  engine::InputScript* script() { return script_ ? &*script_ : nullptr; }
  Services& services() { return *services_; }
  int64_t headlessFrameTicks() const { return frameTicks_; }
  // Frames to run when the command line set a limit.
  std::optional<int64_t> frameLimit() const;

  void start();

 private:
  RunConfig config_;
  engine::Settings settings_;
  std::shared_ptr<engine::Content> content_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::ofstream traceFile_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<Services> services_;
  std::optional<engine::InputScript> script_;
  int32_t startScene_ = 0;
  int64_t frameTicks_ = 5;
};

}  // namespace rs::app
