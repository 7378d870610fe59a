#include "tests/game/special/special_world.h"

#include <algorithm>

namespace rs::test::special {

int32_t NamedScenes::indexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int32_t>(it - names_.begin());
}

SpecialWorld::SpecialWorld(std::vector<std::string> sceneNames, int32_t scene) {
  world.trace().open(&out);
  world.setScenes(std::make_shared<NamedScenes>(std::move(sceneNames)));
  world.loadSceneNow(scene);
  hook_ = &world.createObject("Hook").addComponent<FrameHook>();
}

void SpecialWorld::frame() {
  world.frame(5);
}

void SpecialWorld::frames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) frame();
}

void SpecialWorld::frameCalling(const std::function<void()>& fn) {
  hook_->run = fn;
  frame();
  hook_->run = nullptr;
}

std::vector<nlohmann::json> SpecialWorld::events(const std::string& kind) const {
  std::vector<nlohmann::json> found;
  std::istringstream lines(out.str());
  std::string line;
  while (std::getline(lines, line)) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == kind) found.push_back(std::move(e));
  }
  return found;
}

std::vector<std::string> SpecialWorld::logLines() const {
  std::vector<std::string> lines;
  for (const auto& e : events("log")) lines.push_back(e["message"]);
  return lines;
}

std::vector<nlohmann::json> SpecialWorld::writes(const std::string& key) const {
  std::vector<nlohmann::json> found;
  for (auto& e : events("store")) {
    if (key.empty() || e["key"] == key) found.push_back(e);
  }
  return found;
}

}  // namespace rs::test::special
