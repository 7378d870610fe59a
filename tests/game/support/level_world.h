#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "engine/core/world.h"
#include "engine/scene/content.h"
#include "engine/settings/settings.h"
#include "engine/store/key_value_store.h"
#include "tests/game/support/game_run.h"

namespace rs::test {

// A shipped (or fixture) level running in this process, headless, with its
// trace kept in memory.
class LevelWorld {
 public:
  explicit LevelWorld(const std::string& contentDir = levelFixtures().string());
  ~LevelWorld();

  engine::World& world() { return *world_; }
  engine::KeyValueStore& store() { return *store_; }
  void load(int32_t index);
  // Runs frames of the given length in ticks (5 = 1/60 s).
  void frames(int count, int64_t ticks = 5);
  std::vector<nlohmann::json> events(const std::string& kind) const;
  std::vector<nlohmann::json> events(const std::string& kind, const std::string& field,
                                     const nlohmann::json& value) const;
  template <class T>
  T& find() {
    return world_->findObjectOfType<T>();
  }

 private:
  std::unique_ptr<engine::KeyValueStore> store_;
  std::shared_ptr<engine::Content> content_;
  engine::Settings settings_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<app::Services> services_;
  std::stringstream trace_;
  bool autoloaded_ = false;
};

}  // namespace rs::test
