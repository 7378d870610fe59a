#include "tests/platform/ads/ad_test_world.h"

#include <cmath>

#include "engine/physics/add_physics.h"
#include "engine/scene/content.h"

namespace rs::platform::ads::testing {

AdTestWorld::AdTestWorld(SettingList settings) {
  for (const auto& [key, value] : settings) settings_.set(key, value);
  world_ = std::make_unique<engine::World>(
      engine::WorldOptions{.logToStderr = false, .simulatedRealTime = true});
  engine::addPhysics(*world_);
  world_->trace().open(&trace_);
  world_->provide(&settings_);
  services_ = std::make_unique<app::Services>(*world_, settings_);
  world_->onInput = [this] {
    if (script_) script_->feed(*world_);
    services_->pump();
    if (afterPump) afterPump();
  };
}

AdTestWorld::~AdTestWorld() {
  // As in a session: the world's objects go while the services still exist.
  world_.reset();
  services_.reset();
}

void AdTestWorld::startScene(int32_t index) {
  world_->setScenes(engine::Content::open(std::filesystem::path(RS_FIXTURES_DIR) / "ads"));
  world_->loadSceneNow(index);
}

void AdTestWorld::useScript(const std::string& text) {
  script_ = engine::InputScript::parse(text, "script", services_->directives());
}

void AdTestWorld::frames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) world_->frame(5);
}

void AdTestWorld::seconds(double s) {
  frames(static_cast<int32_t>(std::lround(s * 60.0)));
}

bool AdTestWorld::runUntil(const std::function<bool()>& done, double limit) {
  for (int32_t i = 0; i < static_cast<int32_t>(limit * 60.0); ++i) {
    if (done()) return true;
    frames(1);
  }
  return done();
}

std::vector<Json> AdTestWorld::adEvents() const {
  std::vector<Json> out;
  std::istringstream in(trace_.str());
  std::string line;
  while (std::getline(in, line)) {
    Json j = Json::parse(line);
    if (j["event"] == "ad") out.push_back(std::move(j));
  }
  return out;
}

std::vector<Json> AdTestWorld::calls(const std::string& call, const std::string& format) const {
  std::vector<Json> out;
  for (auto& e : adEvents()) {
    if (e.value("call", "") == call && e["format"] == format) out.push_back(e);
  }
  return out;
}

std::vector<Json> AdTestWorld::signals(const std::string& signal, const std::string& format) const {
  std::vector<Json> out;
  for (auto& e : adEvents()) {
    if (e.value("signal", "") == signal && e["format"] == format) out.push_back(e);
  }
  return out;
}

std::vector<std::string> AdTestWorld::story(const std::string& format) const {
  std::vector<std::string> out;
  for (auto& e : adEvents()) {
    if (e["format"] != format) continue;
    if (e.contains("call")) {
      out.push_back("call " + e["call"].get<std::string>());
    } else {
      out.push_back("signal " + e["signal"].get<std::string>());
    }
  }
  return out;
}

}  // namespace rs::platform::ads::testing
