/*
 * Sets up an engine world in the test's own process and wires physics, content, an in-memory
 * store, settings and services to it. A test fills the store, loads a scene, runs frames and then
 * asks for events. Each query parses the whole trace text again, so asking consumes nothing.
 */
#include "tests/game/support/level_world.h"
#include "engine/physics/add_physics.h"

namespace rs::test {

LevelWorld::LevelWorld(const std::string& contentDir)
    : store_(engine::KeyValueStore::inMemory()), content_(engine::Content::open(contentDir)) {
  engine::WorldOptions options;
  options.logToStderr = false;
  world_ = std::make_unique<engine::World>(options);
  engine::addPhysics(*world_);
  world_->trace().open(&trace_);
  world_->setScenes(content_);
  world_->setStore(store_.get());
  world_->provide(&settings_);
  services_ = std::make_unique<app::Services>(*world_, settings_);
  world_->onInput = [this] { services_->pump(); };
}

LevelWorld::~LevelWorld() {
  // Members die in reverse order of declaration, which would take the trace stream and the
  // services before the world. Resetting the world first keeps both alive while it goes, along
  // with the services its onInput hook uses.
  world_.reset();
  services_.reset();
}

void LevelWorld::load(int32_t index) {
  world_->loadSceneNow(index);
  // As a run does: the long-lived objects once, after the first scene.
  if (autoloaded_) return;
  autoloaded_ = true;
  for (const auto& t : content_->autoloads()) world_->dontDestroyOnLoad(world_->instantiate(*t));
}

void LevelWorld::frames(int count, int64_t ticks) {
  for (int i = 0; i < count; ++i) world_->frame(ticks);
}

std::vector<nlohmann::json> LevelWorld::events(const std::string& kind) const {
  std::vector<nlohmann::json> out;
  std::istringstream in(trace_.str());
  std::string line;
  while (std::getline(in, line)) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == kind) out.push_back(e);
  }
  return out;
}

std::vector<nlohmann::json> LevelWorld::events(const std::string& kind, const std::string& field,
                                               const nlohmann::json& value) const {
  std::vector<nlohmann::json> out;
  for (auto& e : events(kind)) {
    if (e.contains(field) && e[field] == value) out.push_back(e);
  }
  return out;
}

}  // namespace rs::test
